#pragma once

#include <map>
#include <memory>
#include <optional>

#include "runtime/Math.h"

namespace rt {

class Object;

/// A raw pointer input in design coordinates (mouse and touch alike).
struct PointerInput {
    enum Type { Down, Up, Move } type = Down;
    Vec2 position;
    int pointerId = 0;
};

/// Turns raw pointer input into down, up, click, enter and exit events: one hit test per input,
/// topmost drawn object first, over everything in the world. An object answers only while
/// active in the hierarchy and only if it has a collider or a button.
class PointerSystem {
  public:
    void process(const PointerInput& input, Object& world);
    /// The object that a pointer at `p` would hit; nullptr when none.
    static Object* hitTest(Vec2 p, Object& world);
    /// The hit rectangle of `obj` in world coordinates (its centre is where the driver taps);
    /// nullopt when the object is not hittable.
    static std::optional<Rect> worldHitRect(const Object& obj);
    static bool hittable(const Object& obj);

  private:
    std::map<int, std::weak_ptr<Object>> pressed_;
    std::weak_ptr<Object> hovered_;
};

}  // namespace rt
