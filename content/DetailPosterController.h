#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The board behind the posters: screws, its cover, and the red cross inside.
class DetailPosterController : public ViewTable<DetailPosterController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    void RegisterOwnTaps() override;
};

}  // namespace game
