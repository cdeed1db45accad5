#pragma once

#include <memory>
#include <string>

#include "runtime/AudioBackend.h"
#include "runtime/Behaviour.h"

namespace rt {
class AudioSource;
}

namespace game {

/// One playing sound on its own scene object under the sound root.
class SoundPlayer : public rt::Behaviour {
  public:
    rt::AudioSource* audioSource = nullptr;
    static constexpr double kPollWait = 0.5;

    void Play(std::shared_ptr<rt::AudioClip> clip, float volume, bool isLoop);
    /// Plays the clip at resource path `path` ("Sounds/BGM/game"). Looping music whose file is
    /// still on its way (the web build's second download) starts as soon as it is there; an
    /// effect still on its way is left out (it would come too late to belong to its moment).
    void PlayFile(const std::string& path, float volume, bool isLoop);
    /// Ends the sound. With a fade time the volume eases to silence over it first (music only);
    /// the player is gone from the manager's maps at once either way.
    void FadeOut(float fadeTime, bool audible = false);
    void Stop();

  private:
    rt::Routine AutoRemove();
    rt::Routine PlayOnArrival(std::string path, float volume, bool isLoop);
};

}  // namespace game
