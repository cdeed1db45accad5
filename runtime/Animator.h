#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/Behaviour.h"
#include "runtime/Json.h"

namespace rt {

/// An animation clip: property tracks on objects below the animator and event keyframes that
/// call named operations.
struct AnimationClip {
    struct Key {
        float time;
        float v[2];
    };
    struct Track {
        std::string path;  ///< below the animator's object; "" is the object itself
        enum Property { Position, Alpha, Scale, Rotation, Active } property = Position;
        std::vector<Key> keys;
    };
    struct Event {
        float time;
        std::string operation;  ///< "Type.Op" or "Type.Op:arg"
    };
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Event> events;

    /// Parses a clip; throws LoadError naming `where` (the file and the place inside it), the
    /// key and what was expected there.
    static AnimationClip fromJson(const Json& j, const std::string& where = "a clip");
};

/// Plays animation clips on its object. `autoPlay` starts a clip each time the object becomes
/// active. Track values are linear between keys (active switches at its key).
class Animator : public Behaviour {
  public:
    std::vector<AnimationClip> clips;
    std::string autoPlay;

    void play(const std::string& clip);
    void stop();
    bool isPlaying() const { return current_ >= 0; }
    const std::string& currentClip() const;
    float time() const { return time_; }

    void onEnable() override;
    void update() override;

  private:
    void apply(const AnimationClip& clip, float t);
    void fireEvents(const AnimationClip& clip, float from, float to);
    int current_ = -1;
    float time_ = 0;
    bool fresh_ = false;
    std::vector<std::function<void()>> bound_;
};

}  // namespace rt
