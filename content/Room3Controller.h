#pragma once

#include "content/ViewTable.h"

namespace game {

/// The waiting room: bulletin board, the bench with its two cushions, the wired shelf.
class Room3Controller : public ViewTable<Room3Controller> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return true; }
    bool FreshRegistry() const override { return false; }
    void RegisterTaps() override;
    void OnActivation() override { SetFlag("CushionMove", false); }

  private:
    void CushionMove();
    void GetItemSafeKey();
    void UseItemPliers();
};

}  // namespace game
