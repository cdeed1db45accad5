#pragma once

#include "content/AnimationController.h"

namespace game {

/// The ghost at the corridor's open door, after the flashlight was taken.
class Room2GhostAnimationController : public AnimationController {
  public:
    void PlaySEDoorOpen();
    void PlaySEDoorClose();

  protected:
    std::string EndFlag() const override { return "Room2GhostAnimationEnd"; }
    std::string EndArrow() const override { return "LR"; }
};

}  // namespace game
