#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The hidden room's safe close up: shut, its door opens the dial lock; solved, it stands open
/// with the sacred sake inside.
class DetailSafe2Controller : public ViewTable<DetailSafe2Controller, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    void RegisterOwnTaps() override;

  private:
    void GetItemLiquor();
};

}  // namespace game
