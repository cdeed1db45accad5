// How the design canvas meets the screen: scale, the part of the world shown, safe areas.
#pragma once

#include "runtime/Math.h"

namespace rt {

/// The 1080 x 1920 design canvas on a screen of `screen` pixels. The canvas is scaled uniformly
/// so that its width (match 0) or its height (match 1) fills the screen, and centred; on the other
/// axis the screen shows more of the world than the canvas, or a little less. A negative match
/// (no canvas has chosen yet) fits the whole canvas inside the screen.
///
/// Screen pixels here have their origin at the bottom-left corner, as safe areas are given.
struct ScreenFit {
    static constexpr float kDesignW = 1080;
    static constexpr float kDesignH = 1920;

    Vec2 screen{kDesignW, kDesignH};
    float match = -1;

    /// Screen pixels per design pixel.
    float scale() const;
    /// The part of the world the screen shows (world coordinates: canvas centre, y up).
    Rect visibleRect() const;
    /// A rectangle of screen pixels in world coordinates.
    Rect toWorld(const Rect& screenPixels) const;
    /// A rectangle in world coordinates in screen pixels.
    Rect toScreen(const Rect& world) const;
};

}  // namespace rt
