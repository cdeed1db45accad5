#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The X-ray light box up close: its clips take the film, the cord in the outlet lights it.
class DetailRoentgenController : public ViewTable<DetailRoentgenController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    void RegisterOwnTaps() override;

  private:
    void UseItemPhoto();
};

}  // namespace game
