#pragma once

#include "content/SimpleDetail.h"

namespace game {

/// The passage's breaker box.
class DetailBreakerController : public SimpleDetail {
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
