/*
 * Maps between screen pixels and world units with one uniform scale, which visibleRect(),
 * toWorld() and toScreen() each derive afresh from the current `screen` and `match`.
 */
#include "runtime/ScreenFit.h"

#include <algorithm>

namespace rt {

float ScreenFit::scale() const {
    // A screen without area gets scale 1, so the divisions by it stay finite.
    if (screen.x <= 0 || screen.y <= 0) return 1;
    if (match == 0) return screen.x / kDesignW;
    if (match == 1) return screen.y / kDesignH;
    if (match > 0 && match < 1) {
        // A blend between the two, as a canvas scaler blends them: in log space.
        const float w = std::log2(screen.x / kDesignW), h = std::log2(screen.y / kDesignH);
        // On 1080 x 2400 the ratios are 1 and 1.25, so match 0.5 gives their geometric mean, about
        // 1.118.
        return std::exp2(w + (h - w) * match);
    }
    return std::min(screen.x / kDesignW, screen.y / kDesignH);
}

Rect ScreenFit::visibleRect() const {
    const float s = scale();
    const float w = screen.x / s, h = screen.y / s;
    return {-w / 2, -h / 2, w, h};
}

Rect ScreenFit::toWorld(const Rect& px) const {
    const float s = scale();
    const Rect v = visibleRect();
    return {v.x + px.x / s, v.y + px.y / s, px.w / s, px.h / s};
}

Rect ScreenFit::toScreen(const Rect& world) const {
    const float s = scale();
    const Rect v = visibleRect();
    return {(world.x - v.x) * s, (world.y - v.y) * s, world.w * s, world.h * s};
}

}  // namespace rt
