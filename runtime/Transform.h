#pragma once

#include "runtime/Math.h"

namespace rt {

/// Local placement of a scene object relative to its parent's pivot (design pixels, y up).
struct Transform {
    Vec3 position;       ///< x, y in the parent's units; z is kept but not used for drawing
    float rotation = 0;  ///< degrees about z, counter-clockwise positive
    Vec2 scale{1, 1};
};

}  // namespace rt
