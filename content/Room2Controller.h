#pragma once

#include "content/ViewTable.h"

namespace game {

/// The corridor: the door to the passage, the safe, the water tank behind its board, the box
/// of the bar puzzle, and for a while a ghost at the open door.
class Room2Controller : public ViewTable<Room2Controller> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return true; }
    bool FreshRegistry() const override { return false; }
    void BeforeActivation() override;
    void RegisterTaps() override;

  private:
    void OnClickDoorOpen();
    void GetItemSpanner();
};

}  // namespace game
