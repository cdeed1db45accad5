/*
 * Produces one sample per call from a phase counted in cycles, or from a seeded random generator
 * for the noises. The pitched waves are computed as plain shapes, then the blep and blamp
 * residuals round off their jumps and corners. Phase, filter memory and generator state carry over
 * between calls, so samples must be drawn in order.
 */
#include "Oscillator.h"

#include <cmath>
#include <numbers>

#include "AudioBuffer.h"
#include "SynthError.h"

namespace synth {

namespace {

// Poly-BLEP residual: smooths a unit step at phase 0 over one sample on either side.
double blep(double t, double dt) {
    // At t = 0 the result is -1 and at t = dt it is 0. A saw just after its reset is then -1 -
    // (-1) = 0, halfway through the jump. With dt = 0 neither branch runs, so nothing divides by
    // zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Poly-BLAMP residual: the integral of the BLEP, for corners (slope jumps) such as a triangle's.
double blamp(double t, double dt) {
    // Both branches reach 1/3 at the corner itself and fade to 0 one sample away.
    if (t < dt) {
        t = t / dt - 1.0;
        return -t * t * t / 3.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt + 1.0;
        return t * t * t / 3.0;
    }
    return 0.0;
}

// floor also brings negative phases into [0, 1): -0.25 becomes 0.75.
double wrap(double p) {
    return p - std::floor(p);
}

}  // namespace

Oscillator::Wave Oscillator::waveFromName(const std::string& name, const std::string& where) {
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "square") return Wave::Square;
    if (name == "noise") return Wave::Noise;
    if (name == "pink") return Wave::Pink;
    if (name == "brown") return Wave::Brown;
    if (name == "dust") return Wave::Dust;
    throw SynthError(where + ": unknown wave \"" + name + "\"");
}

Oscillator::Oscillator(Wave wave, std::uint64_t seed, double phase, double pulseWidth)
    : wave_(wave), rng_(seed), phase_(wrap(phase)), pulseWidth_(pulseWidth) {}

float Oscillator::next(double freq, double phaseOffset) {
    const double dt = std::fabs(freq) / kSampleRate;
    // The offset shifts only this reading and never accumulates in phase_, so modulation cannot
    // detune the oscillator.
    const double p = wrap(phase_ + phaseOffset);
    phase_ = wrap(phase_ + dt);
    double v = 0.0;
    switch (wave_) {
        case Wave::Sine:
            v = std::sin(2.0 * std::numbers::pi * p);
            break;
        case Wave::Triangle: {
            const double q = wrap(p + 0.25);  // 0 at the trough, 0.5 at the crest
            // The correction is scaled by dt because the slope change per sample grows with pitch;
            // it lifts the trough and lowers the crest.
            v = 1.0 - 4.0 * std::fabs(q - 0.5) +
                4.0 * dt * (blamp(q, dt) - blamp(wrap(q + 0.5), dt));
            break;
        }
        case Wave::Saw:
            v = 2.0 * p - 1.0 - blep(p, dt);
            break;
        case Wave::Square:
            // The second blep sits on the falling edge: with a pulse width of 0.25, p = 0.25 wraps
            // to 0 there.
            v = (p < pulseWidth_ ? 1.0 : -1.0) + blep(p, dt) -
                blep(wrap(p + 1.0 - pulseWidth_), dt);
            break;
        case Wave::Noise:
            v = rng_.bipolar();
            break;
        case Wave::Pink: {
            // Paul Kellet's economy pink filter over white noise.
            const double w = rng_.bipolar();
            pink_[0] = 0.99765 * pink_[0] + w * 0.0990460;
            pink_[1] = 0.96300 * pink_[1] + w * 0.2965164;
            pink_[2] = 0.57000 * pink_[2] + w * 1.0526913;
            v = (pink_[0] + pink_[1] + pink_[2] + w * 0.1848) * 0.3;
            break;
        }
        case Wave::Brown:
            // A leaky sum: dividing by 1.02 keeps brown_ within -1 to 1, since (1 + 0.02) / 1.02 =
            // 1.
            brown_ = (brown_ + 0.02 * rng_.bipolar()) / 1.02;
            v = brown_ * 3.5;
            break;
        case Wave::Dust: {
            const double chance = dt;  // clicks per sample
            const double r = rng_.uniform();
            v = r < chance ? rng_.bipolar() : 0.0;
            break;
        }
    }
    return static_cast<float>(v);
}

}  // namespace synth
