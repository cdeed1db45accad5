#pragma once

#include "content/SimpleDetail.h"

namespace game {

/// The locked knob of the director's office door.
class DetailDoorKnobController : public SimpleDetail {
  public:
    static ObjectTablePtr roomGO;
    static void resetStatics() { roomGO = std::make_shared<ObjectTable>(); }

  protected:
    ObjectTablePtr& Table() override { return roomGO; }
    bool RefreshOnActivation() const override { return false; }
    void RegisterOwnTaps() override;
};

}  // namespace game
