#pragma once

#include "core/LayoutController.h"

namespace game {

/// The continue screen after a game over: a video advertisement, then back into the room the
/// player was in ("GameOverContinue" keeps it), or to the title.
class MovieAdBeforeManager : public LayoutController {
  public:
    void OnClickContinue();
    void OnClickTitle();

  private:
    bool waiting_ = false;
};

}  // namespace game
