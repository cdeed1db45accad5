#pragma once

#include "content/ViewController.h"

namespace game {

/// The flashlight on the reception counter: open the lid, put the battery in, take the light.
class DetailHandLightController : public ViewController {
  public:
    static ObjectTablePtr roomGO;
    static void resetStatics() { roomGO = std::make_shared<ObjectTable>(); }
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return false; }
    ObjectTablePtr& Table() override { return roomGO; }
    void RegisterTaps() override;

  private:
    void BatteryLidOpen();
    void UseItemBattery();
    void BatteryLidClose();
    void GetItemHandLight();
};

}  // namespace game
