#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The director's note on the side table: closed, first page, second page, closed again.
/// The page shown is not saved; every opening starts with the note closed.
class DetailNoteController : public ViewTable<DetailNoteController, SimpleDetail> {
  public:
    int pageCount = 0;

  protected:
    bool RefreshOnActivation() const override { return false; }
    void RegisterOwnTaps() override;

  private:
    void PageChange();
};

}  // namespace game
