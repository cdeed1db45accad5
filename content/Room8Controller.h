#pragma once

#include "content/ViewTable.h"

namespace game {

/// The left wall of the director's office: the clothes rack with the white coats, the X-ray
/// light box, the side desk's drawer, the wall outlet and the bust on its pedestal.
class Room8Controller : public ViewTable<Room8Controller> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return true; }
    bool FreshRegistry() const override { return false; }
    void RegisterTaps() override;

  private:
    void UseItemCode();
};

}  // namespace game
