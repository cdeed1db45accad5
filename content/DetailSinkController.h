#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The wash basin: a syringe glints deep in the drain, out of paws' reach.
class DetailSinkController : public ViewTable<DetailSinkController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override {
        if (Flag("GetItemSyringe")) SetShown("Shine", false);
    }

  protected:
    void RegisterOwnTaps() override;

  private:
    void GetItemSyringe();
};

}  // namespace game
