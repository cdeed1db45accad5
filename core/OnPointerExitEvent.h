#pragma once

#include "core/ClickEventBase.h"

namespace game {

/// The pointer left the object.
class OnPointerExitEvent : public ClickEventBase {
  public:
    void onPointerExit(const rt::PointerEvent&) override { MainAction(); }
};

}  // namespace game
