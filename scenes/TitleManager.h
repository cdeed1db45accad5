#pragma once

#include "core/LayoutController.h"

namespace game {

/// Controller of the title scene: title music and the way into the game.
class TitleManager : public LayoutController {
  public:
    rt::Routine OnActiveLayout() override;
    void OnClickStart();
};

}  // namespace game
