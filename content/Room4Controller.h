#pragma once

#include "content/ViewTable.h"

namespace game {

/// The passage: dark until the flashlight finds the breaker; then the doors to the sickroom
/// and the director's office.
class Room4Controller : public ViewTable<Room4Controller> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return true; }
    bool FreshRegistry() const override { return false; }
    void RegisterTaps() override;
};

}  // namespace game
