#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The side desk's drawer pulled out: three papers lying over the box cutter.
class DetailDeskSlideController : public ViewTable<DetailDeskSlideController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;
    /// Slides paper n aside to its fixed place; a paper already there stays put.
    void PaperMove(int n);

  protected:
    void RegisterOwnTaps() override;

  private:
    void GetItemKnife();
};

}  // namespace game
