#pragma once

#include <optional>
#include <string>

#include "Curve.h"
#include "RecipeJson.h"

namespace synth {

/// Loudness of one sounding note over time.
///
/// ADSR form `{"a": 0.01, "d": 0.2, "s": 0.4, "r": 0.3, "curve": 5}`: a straight rise over `a`,
/// an exponential-like fall over `d` to the sustain level `s`, held while the gate is open, then
/// an exponential-like release over `r` from wherever the note was. `curve` sets how steep the
/// falls are (0 = straight lines).
///
/// Drawn form `{"points": [[0, 0], [0.01, 1], [0.5, 0]]}` (or the bare point list): level over
/// time, independent of the gate; it must end at 0.
class Envelope {
  public:
    static Envelope fromJson(const Json& j, const std::string& where);

    /// Level at `t` seconds after the note started, for a gate held `gate` seconds.
    double at(double t, double gate) const;
    /// Seconds after the start at which the note has become silent.
    double length(double gate) const;
    /// The gate a one-shot sound uses when nothing else sets it: attack plus decay.
    double naturalGate() const { return a_ + d_; }

  private:
    double attackDecay(double t) const;
    double fall(double x) const;

    double a_ = 0.002;
    double d_ = 0.1;
    double s_ = 1.0;
    double r_ = 0.05;
    double curve_ = 5.0;
    std::optional<Curve> drawn_;
};

}  // namespace synth
