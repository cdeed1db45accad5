#pragma once

#include "content/ViewTable.h"

namespace game {

/// The public telephone of the reception: the keypad leads to the dial; the red button waits
/// in the return slot once the right number was dialled.
class DetailTelController : public ViewTable<DetailTelController> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return false; }
    void RegisterTaps() override;
    void OnActivation() override;

  private:
    void GetItemButtonRed();
};

}  // namespace game
