#pragma once

#include "core/LayoutController.h"

namespace game {

/// Controller of the hint scene. For now it records the visit and leads back to the game,
/// which reopens the room the player left.
class HintManager : public LayoutController {
  public:
    rt::Routine OnActiveLayout() override;
    void OnClickBack();
};

}  // namespace game
