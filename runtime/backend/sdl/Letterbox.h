// Where the design canvas sits on an output of some pixel size.
#pragma once

#include "runtime/Math.h"

namespace rt::sdl {

/// The design canvas (1080 x 1920, origin at its centre, y up) on an output of `outW` x `outH`
/// pixels (origin top-left, y down): one uniform scale, centred. With a match of 0 the canvas's
/// width fills the output, with 1 its height (the scene then shows the world beyond the canvas
/// on the other axis); with a negative match the whole canvas fits, min(outW / 1080,
/// outH / 1920), and bars cover the two sides that do not fit.
struct Letterbox {
    static constexpr int kDesignW = 1080;
    static constexpr int kDesignH = 1920;

    int outW = kDesignW, outH = kDesignH;
    float scale = 1;                 ///< output pixels per design pixel
    float offsetX = 0, offsetY = 0;  ///< top-left of the canvas on the output

    float match = -1;

    static Letterbox fit(int outW, int outH, float match = -1);
    /// Bars are drawn only around a canvas that fits whole.
    bool hasBars() const { return match < 0; }

    /// Design coordinates to output pixels.
    Vec2 toOutput(Vec2 design) const {
        return {offsetX + (design.x + kDesignW / 2.f) * scale,
                offsetY + (kDesignH / 2.f - design.y) * scale};
    }
    /// Output pixels to design coordinates (points on the bars map outside the canvas).
    Vec2 toDesign(Vec2 output) const {
        if (scale <= 0) return {};
        return {(output.x - offsetX) / scale - kDesignW / 2.f,
                kDesignH / 2.f - (output.y - offsetY) / scale};
    }
    /// The canvas on the output in whole pixels: x, y top-left (y down), w, h.
    Rect canvasPixels() const;
};

}  // namespace rt::sdl
