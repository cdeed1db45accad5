// A rectangle laid out inside its parent's rectangle by anchors, as UI panels are.
#pragma once

#include "runtime/Component.h"
#include "runtime/Math.h"

namespace rt {

/// Places its object inside the parent's rectangle: the parent's `RectTransform`, or, when the
/// parent has none, the part of the world the screen shows (`Engine::screenFit()`).
///
/// - `anchorMin` / `anchorMax`: fractions of the parent's rectangle; equal anchors pin a point,
///   different ones stretch the rectangle between them.
/// - `sizeDelta`: how much larger the rectangle is than the span of its anchors (local units).
/// - `anchoredPosition`: the pivot's offset from the anchor point (local units).
/// - `pivot`: the point of the rectangle that sits at the object's position (0.5, 0.5: centre).
///
/// `apply()` writes the object's local position; it runs when the object becomes active and
/// whenever someone lays out the tree again (`layoutTree`). Rotation is not supported.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 sizeDelta{0, 0};
    Vec2 anchoredPosition{0, 0};
    Vec2 pivot{0.5f, 0.5f};

    void onEnable() override { apply(); }

    /// Size in local units: the anchors' span of the parent plus `sizeDelta`.
    Vec2 size() const;
    /// The rectangle in the object's local units, relative to its pivot.
    Rect rect() const;
    /// Sets the object's local position from the parent's rectangle.
    void apply();
    /// `apply()` on every RectTransform of the subtree, parents before children.
    static void layoutTree(Object& root);

  private:
    /// The parent's rectangle in the parent's local units (its pivot at 0, 0).
    Rect parentRect() const;
};

}  // namespace rt
