#pragma once

#include "runtime/Behaviour.h"
#include "runtime/Math.h"

namespace rt {

class Renderer;

/// A component that draws: has a colour (alpha fades act on it) and a native size.
class Graphic : public Behaviour {
  public:
    Color color;
    unsigned roles() const override { return kGraphic; }
    /// Size in local units of the object (before its scale).
    virtual Vec2 nativeSize() const = 0;
    virtual void draw(Renderer& renderer) = 0;
};

}  // namespace rt
