/*
 * Filters pointer events through timed flags and runs the stored handlers for those that pass.
 * Each flag is raised together with a routine that lowers it, and the routine's handle is kept so
 * that onDisable() can stop it.
 */
#include "core/ClickEventBase.h"

#include "core/BlackOutController.h"
#include "runtime/Engine.h"

namespace game {

namespace {
void warn(const rt::Component& c, const char* text) {
    if (rt::Engine* e = c.engine()) e->log().warn(text);
}
}  // namespace

void ClickEventBase::onEnable() {
    firstClickWait = true;
    firstHandle_ = startRoutine(ClearFirstClickWait());
}

void ClickEventBase::onDisable() {
    stopRoutine(firstHandle_);
    stopRoutine(chainHandle_);
    stopRoutine(speedHandle_);
    firstHandle_ = chainHandle_ = speedHandle_ = 0;
    // The stopped routines can no longer lower their flags, so a flag left up would go on refusing
    // taps after the object is enabled again.
    firstClickWait = false;
    antiChainClick = false;
    antiHighSpeedClick = false;
}

rt::Routine ClickEventBase::ClearFirstClickWait() {
    co_await rt::seconds(kFirstWait);
    firstClickWait = false;
}

rt::Routine ClickEventBase::ClearAntiChainClick() {
    co_await rt::seconds(kChainWait);
    antiChainClick = false;
}

rt::Routine ClickEventBase::ClearAntiHighSpeedClick() {
    co_await rt::frames(kHighSpeedFrames);
    antiHighSpeedClick = false;
}

void ClickEventBase::MainAction() {
    // The checks come before any flag is raised, so a refused tap does not prolong a wait.
    if (firstClickWait) return warn(*this, "初期タップウェイト");
    if (antiChainClick) return warn(*this, "連続タップ防止");
    if (antiHighSpeedClick) return warn(*this, "高速タップ防止");
    if (BlackOutController::isBlackOuting) return warn(*this, "ブラックアウト中のタップ防止");
    if (!enableChainClick) {
        antiChainClick = true;
        chainHandle_ = startRoutine(ClearAntiChainClick());
    }
    antiHighSpeedClick = true;
    // Both waits begin before the handlers run, so a handler that calls MainAction() again is
    // refused.
    speedHandle_ = startRoutine(ClearAntiHighSpeedClick());
    // A handler may register or remove handlers of this object while the copy runs.
    auto copy = action;
    for (auto& [id, fn] : copy) {
        if (fn) fn();
    }
}

}  // namespace game
