#pragma once

#include "content/SimpleDetail.h"

namespace game {

/// The calendar of the bulletin board, its marked dates up close.
class DetailCalendarController : public SimpleDetail {
  public:
    static ObjectTablePtr roomGO;
    static void resetStatics() { roomGO = std::make_shared<ObjectTable>(); }

  protected:
    ObjectTablePtr& Table() override { return roomGO; }
    bool RefreshOnActivation() const override { return false; }
};

}  // namespace game
