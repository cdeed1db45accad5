/*
 * Runs a button's listeners on a click, with the operation named in the template bound once, at
 * start or at the first click if that comes earlier.
 */
#include "runtime/Button.h"

#include "runtime/Engine.h"
#include "runtime/Object.h"

namespace rt {

void Button::start() {
    bindOperation();
}

void Button::bindOperation() {
    if (bound_) return;
    bound_ = true;
    if (onClickOperation.empty()) return;
    if (Engine* e = Engine::current()) {
        if (auto op = e->types().bindOperation(object(), onClickOperation)) {
            // Placed in front, so it runs before listeners that code added earlier.
            listeners_.insert(listeners_.begin(), std::move(op));
        } else {
            e->log().warn("button " + object().path() + ": operation " + onClickOperation +
                          " not found");
        }
    }
}

void Button::onPointerClick(const PointerEvent&) {
    click();
}

void Button::click() {
    bindOperation();
    if (!interactable) return;
    auto copy = listeners_;  // a listener may change the listeners
    for (auto& fn : copy) fn();
}

}  // namespace rt
