#pragma once

#include "content/ViewTable.h"

namespace game {

/// The entrance hall, where the game ends: the god shelf high on the wall (reached by the
/// ladder), the front door that opens once the shelf's puzzle is solved, the paper charm and
/// the white cat waiting by the door once the sacred sake has been found.
class Room0Controller : public ViewTable<Room0Controller> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return true; }
    bool FreshRegistry() const override { return true; }
    void RegisterTaps() override;

  private:
    void GodShelf();
    void UseItemLadder();
    void GgameClear();
    void DoorClose();
};

}  // namespace game
