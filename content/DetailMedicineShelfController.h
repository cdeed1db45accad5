#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The medicine shelf with its vinyl cut open: the numbered button, the X-ray photograph and
/// the thread scissors.
class DetailMedicineShelfController
    : public ViewTable<DetailMedicineShelfController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    void RegisterOwnTaps() override;

  private:
    void Take(int item, const char* flag);
};

}  // namespace game
