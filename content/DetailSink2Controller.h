#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The director's basin: blood poured into it brings up the second red cross.
class DetailSink2Controller : public ViewTable<DetailSink2Controller, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    void RegisterOwnTaps() override;

  private:
    void UseItemBlood();
    void GetItemCross2();
};

}  // namespace game
