#pragma once

#include "core/ClickEventBase.h"

namespace game {

/// The pointer entered the object.
class OnPointerEnterEvent : public ClickEventBase {
  public:
    void onPointerEnter(const rt::PointerEvent&) override { MainAction(); }
};

}  // namespace game
