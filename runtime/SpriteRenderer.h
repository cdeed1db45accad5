#pragma once

#include "runtime/Graphic.h"
#include "runtime/Sprite.h"

namespace rt {

/// Draws a sprite centred on the object's pivot. Without a sprite and with a size set it fills
/// that rectangle with its colour (overlays, backdrops).
class SpriteRenderer : public Graphic {
  public:
    const Sprite* sprite = nullptr;
    /// Explicit size in local units; {0, 0} uses the sprite's size divided by `pixelsPerUnit`.
    Vec2 size;
    /// Design pixels of the sprite per local unit (a button laid out at scale 100 uses 100).
    float pixelsPerUnit = 1;
    Vec2 pivot{0.5f, 0.5f};

    /// Sets the sprite and, like "set native size", drops any explicit size.
    void setSprite(const Sprite* s, bool nativeSize = true) {
        sprite = s;
        if (nativeSize) size = {};
    }
    Vec2 nativeSize() const override;
    void draw(Renderer& renderer) override;
};

/// UI picture; the same drawing as a sprite renderer, kept as its own type for UI objects.
class Image : public SpriteRenderer {};

}  // namespace rt
