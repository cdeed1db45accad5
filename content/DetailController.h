#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// A detail view with no behaviour of its own (a close-up to read, such as the calendar or the
/// memo): its template names this type, and the close button is all it answers.
class DetailController : public ViewTable<DetailController, SimpleDetail> {
  protected:
    bool RefreshOnActivation() const override { return false; }
};

}  // namespace game
