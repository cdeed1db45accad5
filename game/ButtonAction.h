#pragma once

#include "runtime/Behaviour.h"

namespace game {

/// Visible feedback while a button is held: type 0 shrinks it and plays a click, types 1–3
/// swap its picture for the pushed one (telephone keys, the coloured buttons of the corridor
/// box, the shrine buttons). The button's own action is registered by its view.
class ButtonAction : public rt::Behaviour {
  public:
    int actionType = 0;
    float scale = 100;
    int button = 0;

    void awake() override;

  private:
    void SetSprite(int atlas, const std::string& name);
};

}  // namespace game
