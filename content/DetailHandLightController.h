#pragma once

#include "content/ViewTable.h"

namespace game {

/// The flashlight on the reception counter: open the lid, put the battery in, take the light.
class DetailHandLightController : public ViewTable<DetailHandLightController> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return false; }
    void RegisterTaps() override;

  private:
    void BatteryLidOpen();
    void UseItemBattery();
    void BatteryLidClose();
    void GetItemHandLight();
};

}  // namespace game
