#pragma once

#include "content/AnimationController.h"

namespace game {

/// The ghost that shows up at the reception late in the game.
class Room1GhostAnimationController : public AnimationController {
  protected:
    std::string EndFlag() const override { return "Room1GhostAnimationEnd"; }
    std::string EndArrow() const override { return "LR"; }
    std::string StartSound() const override { return "kowai"; }
};

}  // namespace game
