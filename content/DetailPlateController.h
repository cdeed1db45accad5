#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The metal bracket bolted at the bookshelf's foot: the spanner unbolts it, and the loose
/// bracket can then be taken off.
class DetailPlateController : public ViewTable<DetailPlateController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    void RegisterOwnTaps() override;

  private:
    void UseItemSpanner();
    void PlateRemove();
};

}  // namespace game
