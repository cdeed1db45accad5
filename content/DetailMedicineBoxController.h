#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The opened medicine box with the battery.
class DetailMedicineBoxController : public ViewTable<DetailMedicineBoxController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    bool RefreshOnActivation() const override { return true; }
    void RegisterOwnTaps() override;
};

}  // namespace game
