#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The metal tray of the hidden room, with the screwdriver among its tools.
class DetailTrayController : public ViewTable<DetailTrayController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    void RegisterOwnTaps() override;

  private:
    void GetItemDriver();
};

}  // namespace game
