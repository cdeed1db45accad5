#pragma once

#include <memory>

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
    /// Ends the sound. With a fade time the volume eases to silence over it first (music only);
    /// the player is gone from the manager's maps at once either way.
    void FadeOut(float fadeTime, bool audible = false);
    void Stop();

  private:
    rt::Routine AutoRemove();
};

}  // namespace game
