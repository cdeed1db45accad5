#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The god shelf up close: the empty offering cup that takes the sacred sake, the salt, and
/// the shine that appears once the sake is poured and opens the shelf's star puzzle.
class DetailGodShelfController : public ViewTable<DetailGodShelfController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    void RegisterOwnTaps() override;

  private:
    void UseItemLiquor();
    void GodShelfShine();
    /// The view is closing or replaced: its delayed step must leave it alone.
    bool Leaving() const;
};

}  // namespace game
