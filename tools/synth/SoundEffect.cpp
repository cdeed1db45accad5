/*
 * Builds a one-shot mono clip from a recipe object. fromJson checks and stores the settings;
 * render then plays the layers into an empty buffer, fixes its length, runs the effects, removes
 * any offset and fades both edges. The fades come last, so no later step can move the end samples
 * off zero.
 */
#include "SoundEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Filter.h"
#include "SynthError.h"

namespace synth {

SoundEffect SoundEffect::fromJson(const Json& j, const std::string& where) {
    requireKeys(j, {"kind", "comment", "length", "seed", "layers", "effects", "fade", "loudness"},
                where);
    SoundEffect s;
    s.length_ = numberOr(j, "length", 0.0, where);
    if (s.length_ <= 0.01 || s.length_ > 10.0)
        throw SynthError(where + ".length: seconds, above 0.01 and at most 10");
    s.seed_ = static_cast<std::uint64_t>(numberOr(j, "seed", 1, where));
    // The instrument parser is handed an object with nothing but the layers, so it never sees the
    // effect's own keys.
    Json inst = Json::object();
    if (j.contains("layers")) inst["layers"] = j["layers"];
    s.layers_ = Instrument::fromJson(inst, where);
    if (j.contains("effects")) s.effects_ = effectChainFromJson(j["effects"], where + ".effects");
    if (j.contains("fade")) {
        requireKeys(j["fade"], {"in", "out"}, where + ".fade");
        // The lower limits apply even when a recipe asks for 0, so neither edge becomes a hard
        // cut.
        s.fadeIn_ = std::max(0.0005, numberOr(j["fade"], "in", s.fadeIn_, where + ".fade"));
        s.fadeOut_ = std::max(0.002, numberOr(j["fade"], "out", s.fadeOut_, where + ".fade"));
    }
    s.loudness_ = LoudnessTarget::fromJson(j.contains("loudness") ? &j["loudness"] : nullptr, false,
                                           where + ".loudness");
    return s;
}

AudioBuffer SoundEffect::render() const {
    AudioBuffer out(1, 0);
    Note n;
    n.seed = seed_;
    layers_.play(out, 0.0, n, 0.0);
    // Full length before the effects, so reverb and echo tails ring on past the last note.
    const auto frames = static_cast<std::size_t>(std::llround(length_ * kSampleRate));
    out.resize(frames);
    runChain(effects_, out);

    // The loops below use this channel up to frames, so the effects must not leave the buffer
    // shorter.
    auto& ch = out.channel(0);
    // No DC: an offset would thump when the clip starts and stops.
    Filter dc(FilterSettings::Type::HighPass1, 0.7071);
    for (float& x : ch) x = dc.process(x, 15.0);
    // Raised-cosine edges: the first and last samples are exactly zero.
    const auto in = static_cast<std::size_t>(fadeIn_ * kSampleRate);
    const auto outN = static_cast<std::size_t>(fadeOut_ * kSampleRate);
    for (std::size_t i = 0; i < frames; ++i) {
        double g = 1.0;
        if (i < in)
            g *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) /
                                      static_cast<double>(in));
        // With frames 100 and outN 10, sample 99 gives 0 and is silenced, while sample 89 gives 10
        // and is untouched. Where the fades overlap, both gains multiply.
        const std::size_t fromEnd = frames - 1 - i;
        if (fromEnd < outN)
            g *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(fromEnd) /
                                      static_cast<double>(outN));
        ch[i] = static_cast<float>(ch[i] * g);
    }
    return out;
}

}  // namespace synth
