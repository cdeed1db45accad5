#pragma once

#include "runtime/Math.h"

namespace rt {

struct PointerEvent {
    Vec2 position;  ///< design coordinates
    int pointerId = 0;
};

/// Implemented by components that answer pointer events on their object.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
};

}  // namespace rt
