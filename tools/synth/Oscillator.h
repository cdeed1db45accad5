#pragma once

#include <cstdint>
#include <string>

#include "Random.h"

namespace synth {

/// One waveform generator. The pitched waves are band-limited where it matters (poly-BLEP on
/// the saw and square edges); the noises are seeded so a recipe always renders the same.
/// For "dust" (sparse random clicks) the frequency is the average number of clicks a second.
class Oscillator {
  public:
    enum class Wave { Sine, Triangle, Saw, Square, Noise, Pink, Brown, Dust };

    /// Throws SynthError for an unknown name.
    static Wave waveFromName(const std::string& name, const std::string& where);
    static bool isPitched(Wave w) {
        return w == Wave::Sine || w == Wave::Triangle || w == Wave::Saw || w == Wave::Square;
    }

    /// `phase` is the starting point in cycles; `pulseWidth` the high part of a square's cycle.
    Oscillator(Wave wave, std::uint64_t seed, double phase, double pulseWidth);

    /// The next sample at `freq` Hz; `phaseOffset` (cycles) is the frequency-modulation input.
    float next(double freq, double phaseOffset = 0.0);

  private:
    Wave wave_;
    Random rng_;
    double phase_;
    double pulseWidth_;
    double pink_[3] = {0, 0, 0};
    double brown_ = 0;
};

}  // namespace synth
