#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The sickroom window: the long clock hand stuck in the flower pot, the nail puller on the sill.
class DetailWindowController : public ViewTable<DetailWindowController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    void RegisterOwnTaps() override;

  private:
    void Take(int item, const char* flag);
};

}  // namespace game
