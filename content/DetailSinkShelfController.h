#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The cupboard under the director's basin: a cross-shaped recess in each door handle. A red
/// cross in each, in either order, opens the lock; then either door opens both.
class DetailSinkShelfController : public ViewTable<DetailSinkShelfController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    void RegisterOwnTaps() override;

  private:
    /// A cross fitted into the handle of `side`; `other` is the flag of the opposite handle.
    void UseItemCross(const char* side, const char* other);
    void Door();
    void GetItemCode();
};

}  // namespace game
