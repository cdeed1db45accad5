/*
 * Works out a sprite's rectangle around its pivot, in local units, and hands it to the renderer.
 */
#include "runtime/SpriteRenderer.h"

#include "runtime/Renderer.h"

namespace rt {

Vec2 SpriteRenderer::nativeSize() const {
    // One positive side is enough: {5, 0} is returned as it stands, and draw() then skips it.
    if (size.x > 0 || size.y > 0) return size;
    if (sprite) return {sprite->size.x / pixelsPerUnit, sprite->size.y / pixelsPerUnit};
    return {};
}

void SpriteRenderer::draw(Renderer& renderer) {
    const Vec2 s = nativeSize();
    if (s.x <= 0 || s.y <= 0 || color.a <= 0) return;
    const Rect local{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    renderer.drawSprite(object(), sprite, local, color);
}

}  // namespace rt
