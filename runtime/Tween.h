#pragma once

#include <functional>
#include <memory>

#include "runtime/Easing.h"

namespace rt {

class Object;

/// One running tween or unbound delayed call. Made by the functions of `Tweens`; configure it
/// right after it is made (delay, ease, completion) — it first moves in the next tween phase.
class Tween {
  public:
    Tween& setDelay(float seconds) {
        delay = seconds;
        return *this;
    }
    Tween& setEase(Ease e) {
        ease = e;
        return *this;
    }
    Tween& onComplete(std::function<void()> fn) {
        complete = std::move(fn);
        return *this;
    }
    /// Stops the tween where it is; its completion does not run.
    void kill() { killed = true; }
    bool isAlive() const { return !killed && !finished; }

    // --- state, used by the tween manager ---
    std::weak_ptr<Object> target;  ///< empty for unbound delayed calls
    bool bound = false;            ///< dies when `target` dies or leaves the hierarchy
    float delay = 0;
    float duration = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool started = false;
    bool killed = false;
    bool finished = false;
    bool isDelayedCall = false;
    std::function<void()> begin;       ///< captures start values when the delay has passed
    std::function<void(float)> apply;  ///< eased progress 0..1
    std::function<void()> complete;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace rt
