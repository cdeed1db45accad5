#pragma once

#include "content/ViewTable.h"

namespace game {

/// The director's office, front wall: the medicine shelf wrapped in vinyl, the basin and the
/// locked cupboard under it, whose two handles take the red crosses.
class Room9Controller : public ViewTable<Room9Controller> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return true; }
    bool FreshRegistry() const override { return false; }
    void RegisterTaps() override;

  private:
    void UseItemKnife();
};

}  // namespace game
