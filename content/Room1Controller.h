#pragma once

#include "content/ViewTable.h"

namespace game {

/// The reception, where every game starts: flashlight, telephone, window, the white cat and,
/// late in the game, a ghost.
class Room1Controller : public ViewTable<Room1Controller> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return true; }
    void RegisterTaps() override;
    void OnActivation() override;

  private:
    void OnClickGhost();
};

}  // namespace game
