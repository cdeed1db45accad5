#pragma once

#include <functional>
#include <string>

#include "content/ViewTable.h"

namespace game {

/// The director's office, right wall: the tall bookshelf with its hidden button, the bracket
/// bolted at its foot, the note on the side table, the ladder and the white cat. Once the
/// button has been pressed the shelf slides aside and uncovers the door to the hidden room.
class Room10Controller : public ViewTable<Room10Controller> {
  public:
    /// Where the shelf stands once it has slid aside (its authored place is the closed one).
    static constexpr float kShelfMovedX = -340;
    static constexpr float kShelfMovedY = 0;

    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return true; }
    bool FreshRegistry() const override { return false; }
    void RegisterTaps() override;
    void OnActivation() override;

  private:
    /// Every tap of this room waits while the shelf slides.
    void OnRoomClick(const std::string& name, std::function<void()> handler);
    void GetItemLadder();
    void BookShelfMove();
    void SetMoveFlag();
    void HideCoveredProps();
};

}  // namespace game
