#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The memo from inside the right cushion.
class DetailMemoController : public ViewTable<DetailMemoController, SimpleDetail> {
  protected:
    bool RefreshOnActivation() const override { return false; }
};

}  // namespace game
