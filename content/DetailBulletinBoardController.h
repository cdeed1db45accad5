#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The waiting room's bulletin board: the folded papers and the calendar.
class DetailBulletinBoardController
    : public ViewTable<DetailBulletinBoardController, SimpleDetail> {
  protected:
    bool RefreshOnActivation() const override { return false; }
    void RegisterOwnTaps() override;
};

}  // namespace game
