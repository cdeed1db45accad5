#pragma once

#include <string>

#include "runtime/Math.h"

namespace rt {

class SpriteAtlas;

/// A named picture: a rectangle of one atlas page, `size` in design pixels.
struct Sprite {
    std::string name;
    const SpriteAtlas* atlas = nullptr;
    int page = 0;
    Rect src;  ///< pixels in the page image, y down from the page's top-left corner
    Vec2 size;
};

}  // namespace rt
