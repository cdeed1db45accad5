#include "runtime/PointerSystem.h"

#include <algorithm>
#include <vector>

#include "runtime/BoxCollider.h"
#include "runtime/Button.h"
#include "runtime/Graphic.h"
#include "runtime/Object.h"
#include "runtime/PointerHandler.h"
#include "runtime/Renderer.h"

namespace rt {

namespace {

std::optional<Rect> localHitRect(const Object& obj) {
    // Most objects are pictures with neither: nothing to look at on them.
    if (!(obj.roles() & (Component::kHitArea | Component::kButton))) return std::nullopt;
    // The first collider and the first picture count, as getComponent would find them; a role
    // belongs to one class, so the casts are sound.
    const BoxCollider* collider = nullptr;
    const Graphic* picture = nullptr;
    bool button = false;
    for (const auto& c : obj.components()) {
        const unsigned roles = c->roles();
        if ((roles & Component::kHitArea) && !collider)
            collider = static_cast<const BoxCollider*>(c.get());
        if ((roles & Component::kGraphic) && !picture)
            picture = static_cast<const Graphic*>(c.get());
        button = button || (roles & Component::kButton);
    }
    if (collider && collider->enabled()) return collider->localRect();
    if (button && picture) {
        const Vec2 s = picture->nativeSize();
        return Rect{-s.x / 2, -s.y / 2, s.x, s.y};
    }
    return std::nullopt;
}

// Marked for destruction at the end of the frame, by itself or with an ancestor.
bool doomed(const Object& o) {
    for (const Object* at = &o; at; at = at->parent()) {
        if (at->destroyPending()) return true;
    }
    return false;
}

template <class Fn>
void dispatch(Object* obj, const PointerEvent& ev, Fn fn) {
    if (!obj || !obj->activeInHierarchy()) return;
    std::vector<PointerHandler*> handlers;
    for (auto& c : obj->components()) {
        if (!c->enabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c.get())) handlers.push_back(h);
    }
    // Keep the object alive while its handlers run (one of them may destroy it).
    auto keep = obj->shared_from_this();
    for (auto* h : handlers) fn(*h, ev);
}

}  // namespace

bool PointerSystem::hittable(const Object& obj) {
    // The hit area first: it is the quick test, and most objects have none.
    return obj.activeInHierarchy() && localHitRect(obj).has_value() && !doomed(obj);
}

std::optional<Rect> PointerSystem::worldHitRect(const Object& obj) {
    auto r = localHitRect(obj);
    if (!r) return std::nullopt;
    const Affine2 m = obj.worldMatrix();
    const Vec2 pts[4] = {m.apply({r->x, r->y}), m.apply({r->x + r->w, r->y}),
                         m.apply({r->x + r->w, r->y + r->h}), m.apply({r->x, r->y + r->h})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (auto& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

Object* PointerSystem::hitTest(Vec2 p, Object& world) {
    std::vector<Object*> order;
    Renderer::drawOrder(world, order);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Object* o = *it;
        auto r = localHitRect(*o);
        if (!r || doomed(*o)) continue;
        const Vec2 local = o->worldMatrix().inverse().apply(p);
        if (r->contains(local)) return o;
    }
    return nullptr;
}

void PointerSystem::process(const PointerInput& in, Object& world) {
    const PointerEvent ev{in.position, in.pointerId};
    // Handlers may detach and so free the hit object; keep it until this input is done.
    Object::Ptr hitKeep;
    if (Object* h = hitTest(in.position, world)) hitKeep = h->shared_from_this();
    Object* hit = hitKeep.get();
    const Object::Ptr hoveredKeep = hovered_.lock();
    Object* hovered = hoveredKeep.get();
    if (hit != hovered) {
        dispatch(hovered, ev, [](PointerHandler& h, const PointerEvent& e) { h.onPointerExit(e); });
        hovered_ = hit ? hit->weak_from_this() : std::weak_ptr<Object>();
        dispatch(hit, ev, [](PointerHandler& h, const PointerEvent& e) { h.onPointerEnter(e); });
    }
    switch (in.type) {
        case PointerInput::Down:
            pressed_[in.pointerId] = hit ? hit->weak_from_this() : std::weak_ptr<Object>();
            dispatch(hit, ev, [](PointerHandler& h, const PointerEvent& e) { h.onPointerDown(e); });
            break;
        case PointerInput::Up: {
            auto pressed = pressed_[in.pointerId].lock();
            pressed_.erase(in.pointerId);
            dispatch(pressed.get(), ev,
                     [](PointerHandler& h, const PointerEvent& e) { h.onPointerUp(e); });
            if (pressed && pressed.get() == hit) {
                dispatch(hit, ev,
                         [](PointerHandler& h, const PointerEvent& e) { h.onPointerClick(e); });
            }
            break;
        }
        case PointerInput::Move:
            break;
    }
}

}  // namespace rt
