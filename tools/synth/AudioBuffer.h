#pragma once

#include <cstddef>
#include <vector>

namespace synth {

/// Every clip is rendered and written at this rate.
constexpr int kSampleRate = 44100;

/// Planar float audio: one vector of samples per channel, all of the same length.
class AudioBuffer {
  public:
    AudioBuffer() = default;
    AudioBuffer(int channelCount, std::size_t frames);

    int channelCount() const { return static_cast<int>(channels_.size()); }
    std::size_t frames() const { return channels_.empty() ? 0 : channels_[0].size(); }

    std::vector<float>& channel(int c) { return channels_[static_cast<std::size_t>(c)]; }
    const std::vector<float>& channel(int c) const {
        return channels_[static_cast<std::size_t>(c)];
    }

    /// Grows every channel with silence so that at least `frames` frames exist.
    void ensureFrames(std::size_t frames);
    /// Cuts or pads every channel to exactly `frames` frames.
    void resize(std::size_t frames);
    /// Adds `mono` into channel `c` starting at frame `offset`, scaled by `gain`; grows as needed.
    void mixIn(int c, std::size_t offset, const std::vector<float>& mono, float gain);

  private:
    std::vector<std::vector<float>> channels_;
};

}  // namespace synth
