#pragma once

#include "content/ViewController.h"

namespace game {

/// The public telephone of the reception: the keypad leads to the dial; the red button waits
/// in the return slot once the right number was dialled.
class DetailTelController : public ViewController {
  public:
    static ObjectTablePtr roomGO;
    static void resetStatics() { roomGO = std::make_shared<ObjectTable>(); }
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return false; }
    ObjectTablePtr& Table() override { return roomGO; }
    void RegisterTaps() override;
    void OnActivation() override;

  private:
    void GetItemButtonRed();
};

}  // namespace game
