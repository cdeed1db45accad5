#pragma once

#include <string>

#include "runtime/Behaviour.h"
#include "runtime/Routine.h"

namespace rt {
class Object;
}

namespace game {

/// Base of every screen part: a scene controller, a room or detail view, a pop-up. One frame
/// after its object becomes active, its `OnActiveLayout` routine runs.
class LayoutController : public rt::Behaviour {
  public:
    /// The activation routine; the base one does nothing and ends after one frame.
    virtual rt::Routine OnActiveLayout();

    /// Black-out, then load `sceneName` as the only scene and fade back over it; the black
    /// holds while files the scene needs are still on their way.
    void ChangeScene(const std::string& sceneName);

    rt::Object* Find(const std::string& target) const;
    rt::Object* FindTransform(const std::string& target) const { return Find(target); }
    void Show(const std::string& target) const;
    void Hide(const std::string& target) const;

    void onEnable() override;

  private:
    rt::Routine Activate();
};

}  // namespace game
