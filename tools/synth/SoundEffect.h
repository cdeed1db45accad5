#pragma once

#include <string>

#include "AudioBuffer.h"
#include "Effect.h"
#include "Instrument.h"
#include "Loudness.h"
#include "RecipeJson.h"

namespace synth {

/// A one-shot effect: layers sounding together (each with its own start time), an effect chain,
/// then soft edges so the clip starts and ends at silence. Recipe form:
/// `{"kind": "effect", "length": 0.8, "seed": 3, "layers": [...], "effects": [...],
///   "fade": {"in": 0.002, "out": 0.03}, "loudness": {...}}`.
class SoundEffect {
  public:
    static SoundEffect fromJson(const Json& j, const std::string& where);

    AudioBuffer render() const;
    const LoudnessTarget& loudness() const { return loudness_; }

  private:
    double length_ = 1.0;
    std::uint64_t seed_ = 1;
    Instrument layers_;
    EffectChain effects_;
    double fadeIn_ = 0.002;
    double fadeOut_ = 0.03;
    LoudnessTarget loudness_;
};

}  // namespace synth
