#pragma once

#include "content/ViewController.h"

namespace game {

/// The waiting room: bulletin board, the bench with its two cushions, the wired shelf.
class Room3Controller : public ViewController {
  public:
    static ObjectTablePtr roomGO;
    static void resetStatics() { roomGO = std::make_shared<ObjectTable>(); }
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return true; }
    std::string ArrowCode() const override { return "L"; }
    bool FreshRegistry() const override { return false; }
    ObjectTablePtr& Table() override { return roomGO; }
    void RegisterTaps() override;
    void OnActivation() override { SetFlag("CushionMove", false); }

  private:
    void CushionMove();
    void GetItemSafeKey();
    void UseItemPliers();
};

}  // namespace game
