/*
 * Turns two inputs, the enabled flag and the object's place in the hierarchy, into paired
 * lifecycle calls. Both paths test and set `live_`, so onEnable and onDisable alternate whichever
 * input changes first.
 */
#include "runtime/Component.h"

#include "runtime/Object.h"

namespace rt {

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Object::noteLiveChange();
    if (!object_ || !object_->activeInHierarchy()) return;
    if (enabled && !live_) {
        // Set before the hook runs, so a setEnabled(false) made inside onEnable finds the
        // component live and runs onDisable.
        live_ = true;
        onEnable();
    } else if (!enabled && live_) {
        live_ = false;
        onDisable();
    }
}

Engine* Component::engine() const {
    return object_ ? object_->engine() : nullptr;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::enterHierarchy() {
    if (!awoken_) {
        awoken_ = true;
        awake();
    }
    // Tested after awake(), which may itself have called setEnabled.
    if (enabled_ && !live_ && object_->activeInHierarchy()) {
        live_ = true;
        onEnable();
    }
}

void Component::leaveHierarchy() {
    if (live_) {
        live_ = false;
        onDisable();
    }
    onLeave();
}

void Component::runStart() {
    if (started_) return;
    started_ = true;
    start();
}

void Component::runDestroy() {
    // A component whose object never became live has set nothing up to tear down.
    if (!awoken_ || destroyed_) return;
    destroyed_ = true;
    onDestroy();
}

}  // namespace rt
