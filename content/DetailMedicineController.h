#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The tablet sheet from under the pillow; each tap turns it over. It opens on its first side.
class DetailMedicineController : public ViewTable<DetailMedicineController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    void RegisterOwnTaps() override;
    void OnActivation() override { SetFlag("MedicineChange", false); }

  private:
    void MedicineChange();
};

}  // namespace game
