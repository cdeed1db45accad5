#pragma once

#include "content/ViewTable.h"

namespace game {

/// The sickroom's left wall: the cupboard between the two beds and the right bed's pillow,
/// which slides up off the tablet sheet.
class Room5Controller : public ViewTable<Room5Controller> {
  protected:
    bool IsRoom() const override { return true; }
    bool FreshRegistry() const override { return false; }
    void RegisterTaps() override;
    void OnActivation() override;

  private:
    void PillowRightMove();
};

}  // namespace game
