#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The right cushion of the bench; cut open, it holds the memo.
class DetailCushionController : public ViewTable<DetailCushionController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    bool RefreshOnActivation() const override { return true; }
    void RegisterOwnTaps() override;
};

}  // namespace game
