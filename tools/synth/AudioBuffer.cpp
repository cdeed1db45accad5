/*
 * Keeps equally long channels of samples and lengthens them with silence when a mix runs past
 * their end.
 */
#include "AudioBuffer.h"

namespace synth {

AudioBuffer::AudioBuffer(int channelCount, std::size_t frames)
    : channels_(static_cast<std::size_t>(channelCount), std::vector<float>(frames, 0.0f)) {}

void AudioBuffer::ensureFrames(std::size_t frames) {
    if (frames > this->frames()) resize(frames);
}

void AudioBuffer::resize(std::size_t frames) {
    for (auto& c : channels_) c.resize(frames, 0.0f);
}

void AudioBuffer::mixIn(int c, std::size_t offset, const std::vector<float>& mono, float gain) {
    // Every channel grows, not just the target, because frames() reads the length of the first
    // alone.
    ensureFrames(offset + mono.size());
    auto& dst = channel(c);
    for (std::size_t i = 0; i < mono.size(); ++i) dst[offset + i] += mono[i] * gain;
}

}  // namespace synth
