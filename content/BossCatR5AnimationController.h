#pragma once

#include "content/AnimationController.h"

namespace game {

/// The boss cat that strolls across the front sickroom's floor the first time the room is
/// shown. Its end always restores the arrows "A", which is why it lives in that room.
class BossCatR5AnimationController : public AnimationController {
  protected:
    std::string EndFlag() const override { return "BossCatMoveEndR5"; }
    std::string EndArrow() const override { return "A"; }
};

}  // namespace game
