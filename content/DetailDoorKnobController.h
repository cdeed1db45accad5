#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The locked knob of the director's office door.
class DetailDoorKnobController : public ViewTable<DetailDoorKnobController, SimpleDetail> {
  protected:
    bool RefreshOnActivation() const override { return false; }
    void RegisterOwnTaps() override;
};

}  // namespace game
