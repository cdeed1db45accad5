#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The calendar of the bulletin board, its marked dates up close.
class DetailCalendarController : public ViewTable<DetailCalendarController, SimpleDetail> {
  protected:
    bool RefreshOnActivation() const override { return false; }
};

}  // namespace game
