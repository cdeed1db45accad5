#pragma once

#include "content/ViewController.h"

namespace game {

/// The water tank in the corridor wall: pull the nails, take the board off, reach in with
/// gloves for the tweezers.
class DetailWaterTankController : public ViewController {
  public:
    static ObjectTablePtr roomGO;
    static void resetStatics() { roomGO = std::make_shared<ObjectTable>(); }
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return false; }
    ObjectTablePtr& Table() override { return roomGO; }
    void RegisterTaps() override;

  private:
    void GetItemTweezers();
};

}  // namespace game
