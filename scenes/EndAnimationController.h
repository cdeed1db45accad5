#pragma once

#include "runtime/Behaviour.h"

namespace game {

/// Receives the clear scene's closing animation event.
class EndAnimationController : public rt::Behaviour {
  public:
    void SetSoundFinish();
};

}  // namespace game
