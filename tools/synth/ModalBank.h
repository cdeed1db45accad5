#pragma once

#include <string>
#include <vector>

#include "RecipeJson.h"

namespace synth {

/// A sum of decaying sine partials — the resonances of a struck body (bell, music-box tine,
/// wooden board, stone, ring of metal). Recipe form: `"partials": [[ratio, level, t60], ...]`,
/// where `ratio` multiplies the layer's frequency and `t60` is the seconds to fall by 60 dB.
class ModalBank {
  public:
    struct Partial {
        double ratio;
        double level;
        double t60;
    };

    static std::vector<Partial> partialsFromJson(const Json& j, const std::string& where);

    explicit ModalBank(const std::vector<Partial>& partials);

    float next(double freq);

  private:
    // Each partial turns a phasor (re, im) by a fixed step per sample: no sine call per sample,
    // and the step is recomputed only when the pitch moves.
    struct Mode {
        Partial partial{};
        double re = 1.0, im = 0.0;
        double stepRe = 1.0, stepIm = 0.0;
        double amp = 0.0;
        double decay = 1.0;
    };
    std::vector<Mode> modes_;
    double freq_ = -1.0;
    int sinceRenormalise_ = 0;
};

}  // namespace synth
