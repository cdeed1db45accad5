#pragma once

#include "content/ViewTable.h"

namespace game {

/// The water tank in the corridor wall: pull the nails, take the board off, reach in with
/// gloves for the tweezers.
class DetailWaterTankController : public ViewTable<DetailWaterTankController> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return false; }
    void RegisterTaps() override;

  private:
    void GetItemTweezers();
};

}  // namespace game
