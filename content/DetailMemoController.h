#pragma once

#include "content/SimpleDetail.h"

namespace game {

/// The memo from inside the right cushion.
class DetailMemoController : public SimpleDetail {
  public:
    static ObjectTablePtr roomGO;
    static void resetStatics() { roomGO = std::make_shared<ObjectTable>(); }

  protected:
    ObjectTablePtr& Table() override { return roomGO; }
    bool RefreshOnActivation() const override { return false; }
};

}  // namespace game
