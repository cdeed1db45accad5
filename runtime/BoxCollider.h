#pragma once

#include "runtime/Component.h"
#include "runtime/Math.h"

namespace rt {

/// Rectangular hit area in the object's local units. A zero size follows the object's picture.
class BoxCollider : public Component {
  public:
    Vec2 size;
    Vec2 offset;
    /// The hit rectangle in local units (centred on the pivot plus `offset`).
    Rect localRect() const;
    unsigned roles() const override { return kHitArea; }
};

}  // namespace rt
