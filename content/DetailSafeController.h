#pragma once

#include "content/ViewController.h"

namespace game {

/// The corridor's small safe: opened with the key from the waiting room; holds the pliers.
class DetailSafeController : public ViewController {
  public:
    static ObjectTablePtr roomGO;
    static void resetStatics() { roomGO = std::make_shared<ObjectTable>(); }
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return false; }
    ObjectTablePtr& Table() override { return roomGO; }
    void RegisterTaps() override;
};

}  // namespace game
