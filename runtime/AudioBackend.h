// The sound side of a backend.
#pragma once

#include <memory>
#include <string>

namespace rt {

/// A loaded sound clip; `id` belongs to the backend that loaded it.
struct AudioClip {
    std::string name;
    int id = -1;
    double duration = 0;  ///< seconds
};

/// Plays clips on voices. Implemented by SDL_mixer and by the headless recorder.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    /// Loads a clip file; nullptr when it is missing or cannot be decoded.
    virtual std::shared_ptr<AudioClip> load(const std::string& file, const std::string& name) = 0;
    /// Starts a voice; returns its id, or -1 when nothing could be played.
    virtual int play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual void setLooping(int voice, bool loop) = 0;
    virtual bool isPlaying(int voice) const = 0;
    /// Global listener volume 0..1 (the game's sound switch).
    virtual void setListenerVolume(float volume) = 0;
    virtual float listenerVolume() const = 0;
    /// Advances the backend's own notion of time (headless only).
    virtual void advance(double /*seconds*/) {}
};

}  // namespace rt
