/*
 * Adds decaying repeats to a buffer in place, using one circular delay line per channel. Each
 * frame reads the delayed sample, feeds the input plus filtered feedback back into the line, then
 * mixes the delayed sample into the output. The buffer keeps its length, so repeats past its last
 * frame are lost.
 */
#include "Echo.h"

#include <algorithm>
#include <vector>

#include "Filter.h"
#include "SynthError.h"

namespace synth {

Echo::Echo(const Json& j, const std::string& where) {
    requireKeys(j, {"type", "time", "feedback", "mix", "lowpass", "pingpong"}, where);
    time_ = numberOr(j, "time", 0.3, where);
    // This floor also keeps the delay line at 44 samples or more, so it is never empty.
    if (time_ <= 0.001) throw SynthError(where + ".time: must be above 1 ms");
    // Staying below 1 makes the repeats die away.
    feedback_ = std::clamp(numberOr(j, "feedback", 0.35, where), 0.0, 0.95);
    mix_ = std::max(0.0, numberOr(j, "mix", 0.3, where));
    lowpass_ = numberOr(j, "lowpass", 5000.0, where);
    pingpong_ = j.value("pingpong", false);
}

void Echo::process(AudioBuffer& audio) const {
    const std::size_t n = audio.frames();
    const auto d = static_cast<std::size_t>(time_ * kSampleRate);
    const int channels = audio.channelCount();
    std::vector<std::vector<float>> line(static_cast<std::size_t>(channels),
                                         std::vector<float>(d, 0.0f));
    std::vector<Filter> tone;
    for (int c = 0; c < channels; ++c) tone.emplace_back(FilterSettings::Type::LowPass1, 0.7071);
    const bool cross = pingpong_ && channels == 2;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) {
        float out[2] = {0, 0};
        float fb[2] = {0, 0};
        for (int c = 0; c < channels; ++c) {
            const auto k = static_cast<std::size_t>(c);
            // Read before the slot is overwritten: it holds what went in d frames ago. Only the
            // feedback is filtered, so the first repeat keeps its full tone and later ones grow
            // duller.
            out[k] = line[k][pos];
            fb[k] = tone[k].process(out[k], lowpass_) * static_cast<float>(feedback_);
        }
        if (cross) {
            // The dry sound enters on the left; every pass crosses to the other side.
            line[0][pos] = 0.5f * (audio.channel(0)[i] + audio.channel(1)[i]) + fb[1];
            line[1][pos] = fb[0];
        } else {
            for (int c = 0; c < channels; ++c)
                line[static_cast<std::size_t>(c)][pos] = audio.channel(c)[i] + fb[c];
        }
        // Comes after the line is fed, so the echo does not re-enter it through the input.
        for (int c = 0; c < channels; ++c) audio.channel(c)[i] += static_cast<float>(out[c] * mix_);
        if (++pos == d) pos = 0;
    }
}

}  // namespace synth
