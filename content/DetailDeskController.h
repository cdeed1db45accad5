#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The desk top: the stand light without its switch button, and the paper under it.
class DetailDeskController : public ViewTable<DetailDeskController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    void RegisterOwnTaps() override;
};

}  // namespace game
