/*
 * Parses filter settings from a recipe and runs a filter sample by sample. Each call to process
 * first brings the coefficients in line with the wanted cutoff, then advances the state in ic1_
 * and ic2_ and picks the output for the type. Because of that state, samples must come in time
 * order and each signal needs its own Filter.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "AudioBuffer.h"
#include "SynthError.h"

namespace synth {

FilterSettings FilterSettings::fromJson(const Json& j, const std::string& where) {
    requireKeys(j, {"type", "cutoff", "q", "keytrack"}, where);
    FilterSettings f;
    const std::string type = stringOr(j, "type", "lowpass", where);
    if (type == "lowpass")
        f.type = Type::LowPass;
    else if (type == "highpass")
        f.type = Type::HighPass;
    else if (type == "bandpass")
        f.type = Type::BandPass;
    else if (type == "notch")
        f.type = Type::Notch;
    else if (type == "lowpass1")
        f.type = Type::LowPass1;
    else if (type == "highpass1")
        f.type = Type::HighPass1;
    else
        throw SynthError(where + ".type: unknown filter type \"" + type + "\"");
    if (j.contains("cutoff")) f.cutoff = Curve::fromJson(j["cutoff"], where + ".cutoff");
    // The floor keeps 1 / q finite in the Filter constructor, so the damping k_ is at most 10.
    f.q = std::max(0.1, numberOr(j, "q", f.q, where));
    f.keytrack = numberOr(j, "keytrack", 0.0, where);
    return f;
}

Filter::Filter(FilterSettings::Type type, double q) : type_(type), k_(1.0 / q) {}

void Filter::setCutoff(double cutoffHz) {
    // The upper limit stays below half the sample rate, where the tangent below would blow up.
    cutoffHz = std::clamp(cutoffHz, 10.0, 0.49 * kSampleRate);
    // cutoff_ starts at -1, outside the clamped range, so the first call computes the
    // coefficients.
    if (cutoffHz == cutoff_) return;
    cutoff_ = cutoffHz;
    const double g = std::tan(std::numbers::pi * cutoffHz / kSampleRate);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
    onePole_ = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / kSampleRate);
}

float Filter::process(float x, double cutoffHz) {
    setCutoff(cutoffHz);
    if (type_ == FilterSettings::Type::LowPass1 || type_ == FilterSettings::Type::HighPass1) {
        // The one-pole types use ic1_ alone, as the running low-pass value; the high-pass is the
        // rest of the input.
        ic1_ += onePole_ * (x - ic1_);
        return static_cast<float>(type_ == FilterSettings::Type::LowPass1 ? ic1_ : x - ic1_);
    }
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // Both states change only after v1 (band-pass) and v2 (low-pass) have been worked out from the
    // old ones.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (type_) {
        case FilterSettings::Type::LowPass:
            return static_cast<float>(v2);
        case FilterSettings::Type::HighPass:
            return static_cast<float>(x - k_ * v1 - v2);
        // Scaled so the centre frequency passes at unity, whatever the Q.
        case FilterSettings::Type::BandPass:
            return static_cast<float>(k_ * v1);
        case FilterSettings::Type::Notch:
            return static_cast<float>(x - k_ * v1);
        default:
            return x;
    }
}

}  // namespace synth
