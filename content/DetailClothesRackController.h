#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The coat stand with the white coats; one coat's pocket is sewn shut.
class DetailClothesRackController : public ViewTable<DetailClothesRackController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    void RegisterOwnTaps() override;
};

}  // namespace game
