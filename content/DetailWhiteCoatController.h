#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The white coat's breast pocket, sewn shut with thread, with the green button inside.
class DetailWhiteCoatController : public ViewTable<DetailWhiteCoatController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    void RegisterOwnTaps() override;

  private:
    void UseItemScissors2();
    void GetItemButtonGreen();
};

}  // namespace game
