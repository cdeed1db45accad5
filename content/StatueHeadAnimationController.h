#pragma once

#include "content/AnimationController.h"

namespace game {

/// The director's bust in the office turns its head to the player and back each time the
/// left wall is shown.
class StatueHeadAnimationController : public AnimationController {
  protected:
    std::string EndFlag() const override { return "StatueHeadMove"; }
    std::string EndArrow() const override { return "R"; }
};

}  // namespace game
