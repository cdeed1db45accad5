#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The shelf behind the wire: scissors and the medicine box with its padlock.
class DetailLockerController : public ViewTable<DetailLockerController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    bool RefreshOnActivation() const override { return true; }
    void RegisterOwnTaps() override;
};

}  // namespace game
