/*
 * Fades one black overlay by stepping its alpha in routines that run on the instance awake()
 * publishes in the static fields. FadeToBlack() raises isBlackOuting and leaves it raised, so the
 * caller's finishAction has to lead to FromBlack() or ForceDisable() before taps are accepted
 * again. Without an instance there is no fade, and ToBlack() and FromBlack() take effect at once.
 */
#include "core/BlackOutController.h"

#include "core/Registration.h"
#include "runtime/Object.h"
#include "runtime/SpriteRenderer.h"

namespace game {

rt::Object* BlackOutController::GO = nullptr;
rt::SpriteRenderer* BlackOutController::SR = nullptr;
BlackOutController* BlackOutController::blackOutController = nullptr;
bool BlackOutController::isBlackOuting = false;
rt::RoutineId BlackOutController::lastToBlack = 0;
rt::RoutineId BlackOutController::lastFromBlack = 0;

void BlackOutController::awake() {
    GO = &object();
    SR = object().getComponent<rt::SpriteRenderer>();
    blackOutController = this;
    object().setActive(false);
}

void BlackOutController::onDestroy() {
    // Only the published instance clears the statics; if a newer overlay has already run awake(),
    // its pointers survive the end of the older one.
    if (blackOutController == this) resetStatics();
}

void BlackOutController::SetAlpha(float a) {
    if (SR) SR->color = rt::Color::black(a);
}

void BlackOutController::ToBlack(std::function<void()> finishAction, std::function<bool()> ready) {
    if (!blackOutController) {
        // No overlay (a test without boot): make the change at once (a change that must
        // wait is the engine's to hold: it loads no scene before its files are there).
        if (finishAction) finishAction();
        return;
    }
    SetAlpha(0);
    GO->setActive(true);
    lastToBlack =
        blackOutController->startRoutine(FadeToBlack(std::move(finishAction), std::move(ready)));
}

rt::Routine BlackOutController::FadeToBlack(std::function<void()> finishAction,
                                            std::function<bool()> ready) {
    isBlackOuting = true;
    int i = 1;
    // Alpha goes 1/14, 2/14 and so on to 14/14, one step a frame. The wait after the last step
    // puts finishAction one frame after full black is set.
    SetAlpha(static_cast<float>(i) / fadeFrameCount);
    co_await rt::nextFrame();
    for (++i; i <= static_cast<int>(fadeFrameCount); ++i) {
        SetAlpha(static_cast<float>(i) / fadeFrameCount);
        co_await rt::nextFrame();
    }
    while (ready && !ready()) co_await rt::nextFrame();
    if (finishAction) finishAction();
}

void BlackOutController::FromBlack() {
    if (!blackOutController) {
        // ToBlack() may not have raised the flag, but DirectBlack() or an earlier overlay may
        // have, and no fade will come to lower it.
        isBlackOuting = false;
        return;
    }
    SetAlpha(1);
    GO->setActive(true);
    lastFromBlack = blackOutController->startRoutine(FadeBack());
}

rt::Routine BlackOutController::FadeBack() {
    // The new scene or view starts under full black.
    for (int hold = 0; hold < 3; ++hold) co_await rt::nextFrame();
    // Runs from 13/14 at i = 1 down to 0 at i = 14, so the overlay is fully transparent before it
    // is hidden.
    for (int i = 1; i <= static_cast<int>(fadeFrameCount); ++i) {
        SetAlpha(1.f - static_cast<float>(i) / fadeFrameCount);
        co_await rt::nextFrame();
    }
    isBlackOuting = false;
    if (GO) GO->setActive(false);
}

void BlackOutController::DirectBlack() {
    if (!blackOutController) return;
    SetAlpha(1);
    GO->setActive(true);
    // No routine is started here, so the black stays until FromBlack() or ForceDisable() ends it.
    isBlackOuting = true;
}

void BlackOutController::ForceDisable() {
    if (blackOutController) {
        // Zero means that no such fade has been started since the statics were last reset.
        if (lastToBlack) blackOutController->stopRoutine(lastToBlack);
        if (lastFromBlack) blackOutController->stopRoutine(lastFromBlack);
    }
    isBlackOuting = false;
    if (GO) GO->setActive(false);
}

void BlackOutController::resetStatics() {
    GO = nullptr;
    SR = nullptr;
    blackOutController = nullptr;
    isBlackOuting = false;
    lastToBlack = 0;
    lastFromBlack = 0;
}

}  // namespace game

MW_REGISTER_TYPE(game::BlackOutController, [](rt::TypeRegistry& t) {
    t.add<game::BlackOutController>("BlackOutController");
});
