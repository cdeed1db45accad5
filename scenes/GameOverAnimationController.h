#pragma once

#include "runtime/Behaviour.h"

namespace game {

/// Receives the game-over animation's events: the tap block while it plays, the laugh, and the
/// change to the continue scene at its end.
class GameOverAnimationController : public rt::Behaviour {
  public:
    void StartAnimation();
    void EndAnimation();
    void SetSoundStupid();
    void ChangeSceneGameOver();
    void ShowText() {}
    void HideText() {}
    /// An animation cut short (scene left early) never leaves the game's taps blocked.
    void onDisable() override;
};

}  // namespace game
