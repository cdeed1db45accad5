#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The rack with the clock: it lacks its long hand; once the time is set it opens on the red
/// handle.
class DetailRightRackController : public ViewTable<DetailRightRackController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    void RegisterOwnTaps() override;

  private:
    void Needle();
    void UseItemClockNeedleLong();
    void GetItemHandleRed();
};

}  // namespace game
