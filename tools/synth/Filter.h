#pragma once

#include <string>

#include "Curve.h"
#include "RecipeJson.h"

namespace synth {

/// What a recipe says about one filter: `{"type": "lowpass", "cutoff": 2000, "q": 0.7,
/// "keytrack": 1}`. Types: lowpass, highpass, bandpass, notch (12 dB/octave state-variable),
/// lowpass1, highpass1 (6 dB/octave one-pole). `cutoff` is a curve in Hz; `keytrack` scales
/// it with the note's pitch (1 = follows the note exactly, relative to middle C).
struct FilterSettings {
    enum class Type { LowPass, HighPass, BandPass, Notch, LowPass1, HighPass1 };
    Type type = Type::LowPass;
    Curve cutoff{1000.0};
    double q = 0.7071;
    double keytrack = 0.0;

    static FilterSettings fromJson(const Json& j, const std::string& where);
};

/// A running filter (Simper's trapezoidal state-variable form, stable under fast sweeps, or a
/// one-pole). Coefficients are recomputed only when the cutoff moves.
class Filter {
  public:
    Filter(FilterSettings::Type type, double q);

    float process(float x, double cutoffHz);

  private:
    void setCutoff(double cutoffHz);

    FilterSettings::Type type_;
    double k_;
    double cutoff_ = -1.0;
    double a1_ = 0, a2_ = 0, a3_ = 0, onePole_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

}  // namespace synth
