#pragma once

#include "core/ClickEventBase.h"

namespace game {

/// The pointer went up after going down on the object.
class OnPointerUpEvent : public ClickEventBase {
  public:
    void onPointerUp(const rt::PointerEvent&) override { MainAction(); }
};

}  // namespace game
