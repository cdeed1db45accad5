#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The cupboard between the beds: two doors without handles, the gloves behind the left one
/// and the office key behind the right one. The doors are shown shut on every opening.
class DetailCupboardController : public ViewTable<DetailCupboardController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    void RegisterOwnTaps() override;
    void OnActivation() override;

  private:
    void UseItemHandle(int item, const char* flag);
    void DoorOpen(const char* handleFlag, const char* flag);
    void Take(int item, const char* flag);
};

}  // namespace game
