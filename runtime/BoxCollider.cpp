/*
 * Works out the hit rectangle from the set size, or from the picture's when either side is zero or
 * less.
 */
#include "runtime/BoxCollider.h"

#include "runtime/Graphic.h"
#include "runtime/Object.h"
#include "runtime/SpriteRenderer.h"

namespace rt {

Rect BoxCollider::localRect() const {
    Vec2 s = size;
    Vec2 c = offset;
    if (s.x <= 0 || s.y <= 0) {
        if (auto* g = object().getComponent<Graphic>()) {
            s = g->nativeSize();
            if (auto* sr = dynamic_cast<SpriteRenderer*>(g)) {
                // With pivot (0, 0) and a 100 by 40 picture, the centre moves by (50, 20).
                c = c + Vec2{(0.5f - sr->pivot.x) * s.x, (0.5f - sr->pivot.y) * s.y};
            }
        }
    }
    return {c.x - s.x / 2, c.y - s.y / 2, s.x, s.y};
}

}  // namespace rt
