#pragma once

#include <memory>

#include "runtime/AudioBackend.h"
#include "runtime/Component.h"

namespace rt {

/// Plays one clip on its object through the engine's audio backend. Stops when destroyed.
class AudioSource : public Component {
  public:
    ~AudioSource() override;
    std::shared_ptr<AudioClip> clip;
    bool loop = false;

    void play();
    void stop();
    bool isPlaying() const;
    float volume() const { return volume_; }
    void setVolume(float v);
    void setLoop(bool l);
    void onDestroy() override { stop(); }

  private:
    float volume_ = 1;
    int voice_ = -1;
};

}  // namespace rt
