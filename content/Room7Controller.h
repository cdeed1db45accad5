#pragma once

#include "content/ViewTable.h"

namespace game {

/// The sickroom's right wall: the bottle rack, the wash basin with its mirror, the clock rack
/// and the white cat.
class Room7Controller : public ViewTable<Room7Controller> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return true; }
    bool FreshRegistry() const override { return false; }
    void RegisterTaps() override;
};

}  // namespace game
