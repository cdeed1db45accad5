#include "Envelope.h"

#include <algorithm>
#include <cmath>

#include "SynthError.h"

namespace synth {

namespace {
// Shortest attack and release: a jump from silence to full level inside one sample is a click.
constexpr double kMinRamp = 0.0003;
}  // namespace

Envelope Envelope::fromJson(const Json& j, const std::string& where) {
    Envelope e;
    if (j.is_array() || (j.is_object() && j.contains("points"))) {
        if (j.is_object()) requireKeys(j, {"points"}, where);
        e.drawn_ = Curve::fromJson(j.is_array() ? j : j["points"], where);
        if (e.drawn_->lastValue() != 0.0)
            throw SynthError(where + ": a drawn envelope must end at level 0");
        e.a_ = 0;
        e.d_ = e.drawn_->lastTime();
        return e;
    }
    requireKeys(j, {"a", "d", "s", "r", "curve"}, where);
    e.a_ = std::max(kMinRamp, numberOr(j, "a", e.a_, where));
    e.d_ = std::max(0.0, numberOr(j, "d", e.d_, where));
    e.s_ = std::clamp(numberOr(j, "s", e.s_, where), 0.0, 1.0);
    e.r_ = std::max(kMinRamp, numberOr(j, "r", e.r_, where));
    e.curve_ = std::max(0.0, numberOr(j, "curve", e.curve_, where));
    return e;
}

double Envelope::fall(double x) const {
    // 1 at x = 0 down to 0 at x = 1.
    if (x >= 1.0) return 0.0;
    if (curve_ < 1e-6) return 1.0 - x;
    const double floor = std::exp(-curve_);
    return (std::exp(-curve_ * x) - floor) / (1.0 - floor);
}

double Envelope::attackDecay(double t) const {
    if (t < a_) return t / a_;
    if (d_ <= 0.0) return s_;
    const double x = (t - a_) / d_;
    return s_ + (1.0 - s_) * fall(x);
}

double Envelope::at(double t, double gate) const {
    if (t < 0) return 0.0;
    if (drawn_) return std::max(0.0, drawn_->at(t));
    if (t < gate) return attackDecay(t);
    return attackDecay(gate) * fall((t - gate) / r_);
}

double Envelope::length(double gate) const {
    if (drawn_) return drawn_->lastTime();
    // With no sustain the note is silent once the decay is over, however long the gate.
    if (s_ <= 0.0) return std::min(gate, a_ + d_) + r_;
    return gate + r_;
}

}  // namespace synth
