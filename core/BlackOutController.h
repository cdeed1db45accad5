#pragma once

#include <functional>

#include "runtime/Behaviour.h"
#include "runtime/Routine.h"

namespace rt {
class Object;
class SpriteRenderer;
}  // namespace rt

namespace game {

/// The one black overlay of the game: fades in over 14 frames, runs the caller's change while
/// the screen is black, and fades back when asked. `isBlackOuting` blocks input meanwhile.
class BlackOutController : public rt::Behaviour {
  public:
    static rt::Object* GO;
    static rt::SpriteRenderer* SR;
    static BlackOutController* blackOutController;
    static constexpr float fadeFrameCount = 14.0f;
    static bool isBlackOuting;

    /// Fades to black over 14 frames, then runs `finishAction` on the frame after full black.
    /// With `ready`, the black holds (input still blocked) until it answers true: a change
    /// that needs files still on their way waits for them under the black.
    static void ToBlack(std::function<void()> finishAction, std::function<bool()> ready = {});
    /// Holds black for three frames, fades back over 14, then hides the overlay.
    static void FromBlack();
    static void DirectBlack();
    /// Stops the fades started last and hides the overlay at once.
    static void ForceDisable();

    void awake() override;
    void onDestroy() override;

    static void resetStatics();

  private:
    static rt::Routine FadeToBlack(std::function<void()> finishAction, std::function<bool()> ready);
    static rt::Routine FadeBack();
    static void SetAlpha(float a);
    static rt::RoutineId lastToBlack;
    static rt::RoutineId lastFromBlack;
};

}  // namespace game
