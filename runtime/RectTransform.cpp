/*
 * Turns anchors, pivot and offsets into a size and a local position. `size` and `apply` both start
 * from `parentRect`, which asks the parent's `rect` and so climbs until an object has no parent or
 * its parent has no RectTransform; there the visible screen is used. Nothing is cached, so each
 * call climbs again.
 */
#include "runtime/RectTransform.h"

#include <algorithm>

#include "runtime/Engine.h"
#include "runtime/Object.h"

namespace rt {

Rect RectTransform::parentRect() const {
    const Object* parent = object().parent();
    if (parent) {
        if (auto* p = parent->getComponent<RectTransform>()) return p->rect();
    }
    const Engine* e = object().engine();
    if (!e) e = Engine::current();
    const Rect visible = e ? e->screenFit().visibleRect() : Rect{-540, -960, 1080, 1920};
    if (!parent) return visible;
    // The screen in the parent's local space (no rotation: the corners stay corners).
    const Affine2 inv = parent->worldMatrix().inverse();
    const Vec2 a = inv.apply({visible.x, visible.y});
    const Vec2 b = inv.apply({visible.x + visible.w, visible.y + visible.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Vec2 RectTransform::size() const {
    const Rect p = parentRect();
    return {p.w * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            p.h * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::apply() {
    const Rect p = parentRect();
    // With anchors 0 and 1 and pivot 0.25, the anchor point lies at 0.25 of the parent's width;
    // with equal anchors the pivot has no effect here.
    const float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    const float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    const float unit = object().parent() ? object().parent()->unit() : 1.f;
    Vec3& pos = object().transform().position;
    pos.x = (p.x + p.w * ax + anchoredPosition.x) / unit;
    pos.y = (p.y + p.h * ay + anchoredPosition.y) / unit;
}

void RectTransform::layoutTree(Object& root) {
    // A child of an object without a RectTransform measures the screen through that object's world
    // matrix, so the positions above it must be set first.
    if (auto* r = root.getComponent<RectTransform>()) r->apply();
    for (auto& child : root.children()) layoutTree(*child);
}

}  // namespace rt
