#pragma once

#include <map>
#include <memory>
#include <string>

namespace rt {
class Engine;
class Object;
}  // namespace rt

namespace game {

class SoundPlayer;

/// The game's sound manager: looping music and one-shot effects, each on its own player object
/// under the root "Sound" that survives scene changes; and the player's sound switch.
class Sound {
  public:
    using PlayerMap = std::map<std::string, std::weak_ptr<rt::Object>>;

    static rt::Object* parent;
    static PlayerMap BGM;
    static PlayerMap SE;
    static float masterVolume;
    static bool isInitialized;

    static void Initialize();
    static bool isEnable() { return _isEnable; }

    static void PlayBGM(const std::string& fileName, float volume);
    static void StopBGM(float fadeTime);
    static void PlaySE(const std::string& fileName, float volume);
    static void StopSE(const std::string& fileName);
    static void StopAllSE();
    static void StopAllSound();
    static void SetSoundEnable();
    static void SetSoundDisable();

    /// The player of a map entry if it still exists.
    static SoundPlayer* Player(const PlayerMap& map, const std::string& name);
    /// The run whose world, audio and clips the sound manager uses, given by whoever wires it.
    static void Bind(rt::Engine* engine);
    static void resetStatics();

  private:
    static SoundPlayer* CreatePlayer(const std::string& objectName, PlayerMap& map,
                                     const std::string& key);
    static bool _isEnable;
    static rt::Engine* engine_;
};

}  // namespace game
