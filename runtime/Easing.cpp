/*
 * Maps linear progress to eased progress by a closed formula per curve, and finds a curve by its
 * name. Nothing is stored between calls.
 */
#include "runtime/Easing.h"

#include <cmath>

namespace rt {

float applyEase(Ease e, float t) {
    // Clamping first makes both ends exact for every curve, with no rounding left over from the
    // formulas.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The halves mirror each other: 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case Ease::OutBack: {
            const float s = 1.70158f, u = t - 1;
            // Passes 1 before settling: t = 0.5 gives about 1.088, so callers must accept values
            // above 1.
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutSine:
            return -(std::cos(3.14159265f * t) - 1) / 2;
    }
    return t;
}

Ease easeFromName(const std::string& n) {
    if (n == "InQuad") return Ease::InQuad;
    if (n == "OutQuad") return Ease::OutQuad;
    if (n == "InOutQuad") return Ease::InOutQuad;
    if (n == "InCubic") return Ease::InCubic;
    if (n == "OutCubic") return Ease::OutCubic;
    if (n == "InOutCubic") return Ease::InOutCubic;
    if (n == "OutBack") return Ease::OutBack;
    if (n == "InOutSine") return Ease::InOutSine;
    // "Linear" itself also ends here, as does a name in different case.
    return Ease::Linear;
}

}  // namespace rt
