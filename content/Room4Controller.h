#pragma once

#include "content/ViewController.h"

namespace game {

/// The passage: dark until the flashlight finds the breaker; then the doors to the sickroom
/// and the director's office.
class Room4Controller : public ViewController {
  public:
    static ObjectTablePtr roomGO;
    static void resetStatics() { roomGO = std::make_shared<ObjectTable>(); }
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return true; }
    std::string ArrowCode() const override { return "B"; }
    bool FreshRegistry() const override { return false; }
    ObjectTablePtr& Table() override { return roomGO; }
    void RegisterTaps() override;
};

}  // namespace game
