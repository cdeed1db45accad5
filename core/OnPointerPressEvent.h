#pragma once

#include "core/ClickEventBase.h"

namespace game {

/// The pointer went down on the object.
class OnPointerPressEvent : public ClickEventBase {
  public:
    void onPointerDown(const rt::PointerEvent&) override { MainAction(); }
};

}  // namespace game
