#pragma once

#include "content/ViewTable.h"

namespace game {

/// The corridor's small safe: opened with the key from the waiting room; holds the pliers.
class DetailSafeController : public ViewTable<DetailSafeController> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return false; }
    void RegisterTaps() override;
};

}  // namespace game
