#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The paper on the desk, readable only by the stand light.
class DetailPaperController : public ViewTable<DetailPaperController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override {
        if (Flag("UseItemButtonLight")) {
            SetShown("Paper2", true);
            SetShown("Paper1", false);
        }
    }
};

}  // namespace game
