#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The rack of four medicine bottles; the syringe turns the blue one purple.
class DetailLeftRackController : public ViewTable<DetailLeftRackController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    void RegisterOwnTaps() override;

  private:
    void UseItemSyringe();
    void UseItemSyringeAfter();
};

}  // namespace game
