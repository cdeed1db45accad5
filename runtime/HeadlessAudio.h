#pragma once

#include <map>
#include <string>
#include <vector>

#include "runtime/AudioBackend.h"

namespace rt {

/// Audio backend without a device: voices run on the engine's clock for the length of their
/// clip (read from the WAV header or the Ogg Vorbis stream), and every start is recorded for tests
/// and the driver.
class HeadlessAudio : public AudioBackend {
  public:
    struct Voice {
        std::string clip;
        float volume = 1;
        bool loop = false;
        double remaining = 0;
        bool playing = false;
    };
    struct Start {
        std::string clip;
        float volume;
        bool loop;
    };

    std::shared_ptr<AudioClip> load(const std::string& file, const std::string& name) override;
    int play(const AudioClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    void setLooping(int voice, bool loop) override;
    bool isPlaying(int voice) const override;
    void setListenerVolume(float volume) override { listener_ = volume; }
    float listenerVolume() const override { return listener_; }
    void advance(double seconds) override;

    /// Clips started, in order, since the last `clearStarts`.
    const std::vector<Start>& starts() const { return starts_; }
    void clearStarts() { starts_.clear(); }
    /// Names of the clips playing now.
    std::vector<std::string> playing() const;
    const Voice* voice(int id) const;

    /// Length in seconds of a RIFF/WAVE file; negative when it is not one.
    static double wavDuration(const std::string& file);
    /// Length in seconds of an Ogg Vorbis file (the last page's sample position over the
    /// identification header's rate); negative when it is not one.
    static double oggDuration(const std::string& file);
    /// WAV or Ogg Vorbis, told by the file's first bytes; negative when neither.
    static double clipDuration(const std::string& file);

  private:
    std::map<int, Voice> voices_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::vector<Start> starts_;
    int nextVoice_ = 1;
    int nextClip_ = 1;
    float listener_ = 1;
};

}  // namespace rt
