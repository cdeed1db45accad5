#pragma once

#include "content/SimpleDetail.h"

namespace game {

/// The shelf behind the wire: scissors and the medicine box with its padlock.
class DetailLockerController : public SimpleDetail {
  public:
    static ObjectTablePtr roomGO;
    static void resetStatics() { roomGO = std::make_shared<ObjectTable>(); }
    void ChangeImagesByFlag() override;

  protected:
    ObjectTablePtr& Table() override { return roomGO; }
    bool RefreshOnActivation() const override { return true; }
    void RegisterOwnTaps() override;
};

}  // namespace game
