#pragma once

#include <functional>
#include <vector>

#include "runtime/Math.h"
#include "runtime/Tween.h"

namespace rt {

class AudioSource;
class Object;

/// The tween library: fades, moves, rotations, scaling, volume and its own delayed calls.
/// Tweens advance in game time once per frame and die with their target object.
class Tweens {
  public:
    /// Alpha of the object's first graphic (sprite, image or label) to `to`.
    Tween& fade(Object& obj, float to, float duration);
    /// Local position to `to` (local units; z is kept).
    Tween& move(Object& obj, Vec2 to, float duration);
    /// Rotation about z to `degrees`, the shorter way round.
    Tween& rotate(Object& obj, float degrees, float duration);
    Tween& scale(Object& obj, Vec2 to, float duration);
    Tween& volume(AudioSource& source, float to, float duration);
    /// Calls `fn` after `seconds`, bound to no object (runs even after the caller is gone).
    Tween& delayedCall(float seconds, std::function<void()> fn);
    /// Kills every tween of `obj`.
    void killTweensOf(const Object& obj);

    void update(float dt);
    bool anyRunning() const;
    size_t count() const { return tweens_.size(); }

  private:
    Tween& add(Object* target, float duration);
    std::vector<TweenPtr> tweens_;
};

}  // namespace rt
