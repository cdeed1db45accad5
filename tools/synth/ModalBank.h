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
    struct Mode {
        Partial partial;
        double phase = 0;
        double amp;
        double decay;
    };
    std::vector<Mode> modes_;
};

}  // namespace synth
