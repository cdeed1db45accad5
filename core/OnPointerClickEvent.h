#pragma once

#include "core/ClickEventBase.h"

namespace game {

/// A click: the pointer went down and up on the object.
class OnPointerClickEvent : public ClickEventBase {
  public:
    void onPointerClick(const rt::PointerEvent&) override { MainAction(); }
};

}  // namespace game
