/*
 * Attaches callbacks to scene objects. The public functions differ only in the handler type they
 * pass to registerOn(), which makes sure of a collider, finds or adds the handler component and
 * files the callback in its map; the component's MainAction() runs it later.
 */
#include "core/ClickEvent.h"

#include "core/ClickEventBase.h"
#include "core/OnPointerClickEvent.h"
#include "core/OnPointerEnterEvent.h"
#include "core/OnPointerExitEvent.h"
#include "core/OnPointerPressEvent.h"
#include "core/OnPointerUpEvent.h"
#include "runtime/BoxCollider.h"
#include "runtime/Object.h"

namespace game {

namespace {
template <class T>
void registerOn(rt::Object& obj, ClickEvent::Action action, bool enableChainClick, int uniqueId) {
    if (!obj.getComponent<rt::BoxCollider>()) obj.addComponent<rt::BoxCollider>();
    T* handler = nullptr;
    for (auto& c : obj.components()) {
        // Exact kind: a press component must not be taken for a click component.
        const rt::Component& component = *c;
        if (typeid(component) == typeid(T)) {
            handler = static_cast<T*>(c.get());
            break;
        }
    }
    if (!handler) handler = obj.addComponent<T>();
    // The same id replaces the earlier callback: two registrations under id 0 leave the second,
    // while ids 0 and 1 both run on one event.
    handler->action[uniqueId] = std::move(action);
    // The flag belongs to the component, not to the id, so the latest registration decides for the
    // other callbacks of that event kind too.
    handler->enableChainClick = enableChainClick;
}
}  // namespace

void ClickEvent::SetOnClickEvent(rt::Object& obj, Action action, bool chain, int id) {
    registerOn<OnPointerClickEvent>(obj, std::move(action), chain, id);
}
void ClickEvent::SetOnEnterEvent(rt::Object& obj, Action action, bool chain, int id) {
    registerOn<OnPointerEnterEvent>(obj, std::move(action), chain, id);
}
void ClickEvent::SetOnExitEvent(rt::Object& obj, Action action, bool chain, int id) {
    registerOn<OnPointerExitEvent>(obj, std::move(action), chain, id);
}
void ClickEvent::SetOnPressEvent(rt::Object& obj, Action action, bool chain, int id) {
    registerOn<OnPointerPressEvent>(obj, std::move(action), chain, id);
}
void ClickEvent::SetOnReleaseEvent(rt::Object& obj, Action action, bool chain, int id) {
    registerOn<OnPointerUpEvent>(obj, std::move(action), chain, id);
}

}  // namespace game
