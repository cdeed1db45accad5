/*
 * Works out the canvas's scale and offset for one output size, and the whole-pixel rectangle that
 * the canvas covers there.
 */
#include "runtime/backend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "runtime/ScreenFit.h"

namespace rt::sdl {

Letterbox Letterbox::fit(int outW, int outH, float match) {
    Letterbox box;
    box.outW = std::max(outW, 0);
    box.outH = std::max(outH, 0);
    box.match = match;
    box.scale =
        ScreenFit{{static_cast<float>(box.outW), static_cast<float>(box.outH)}, match}.scale();
    // With a scale of 0, toDesign returns the origin instead of dividing.
    if (box.outW == 0 || box.outH == 0) box.scale = 0;
    box.offsetX = (static_cast<float>(box.outW) - kDesignW * box.scale) / 2;
    box.offsetY = (static_cast<float>(box.outH) - kDesignH * box.scale) / 2;
    return box;
}

// Rounds the edges, not the size: a canvas from 218.75 to 781.25 gives x 219 and w 562.
Rect Letterbox::canvasPixels() const {
    const float x = std::round(offsetX), y = std::round(offsetY);
    const float w = std::round(offsetX + kDesignW * scale) - x;
    const float h = std::round(offsetY + kDesignH * scale) - y;
    return {x, y, w, h};
}

}  // namespace rt::sdl
