#pragma once

#include <string>

#include "runtime/Behaviour.h"
#include "runtime/TypeRegistry.h"

namespace game {

class GameManager;

/// Receives the keyframes of a room animation: the start locks the arrows, the hint button and
/// the bag; the end releases them, records that the animation played and restores the arrows.
/// If the animated object goes away before the end, the lock is released all the same.
class AnimationController : public rt::Behaviour {
  public:
    GameManager* gameManager = nullptr;

    void start() override;
    void StartAnimation();
    void EndAnimation();
    void ShowText() {}
    void HideText() {}
    void onDisable() override;

    /// Registers an animation type with the keyframe operations every clip may call.
    template <class T>
    static void Register(rt::TypeRegistry& types, const std::string& name) {
        types.add<T>(name);
        types.addOperation<T>(name, "StartAnimation", &T::StartAnimation);
        types.addOperation<T>(name, "EndAnimation", &T::EndAnimation);
        types.addOperation<T>(name, "ShowText", &T::ShowText);
        types.addOperation<T>(name, "HideText", &T::HideText);
    }

  protected:
    virtual std::string EndFlag() const = 0;
    virtual std::string EndArrow() const = 0;
    virtual std::string StartSound() const { return ""; }

  private:
    bool running_ = false;
};

}  // namespace game
