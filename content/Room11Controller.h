#pragma once

#include "content/ViewTable.h"

namespace game {

/// The hidden room behind the director's bookshelf: a narrow bed whose pillow hides the star
/// paper, a blood bag on its stand, the tool tray and the heavy safe.
class Room11Controller : public ViewTable<Room11Controller> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return true; }
    void RegisterTaps() override;
    void OnActivation() override;

  private:
    void PillowMove();
    void GetItemMemoStar();
    void GetItemBlood();
};

}  // namespace game
