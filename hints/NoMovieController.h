#pragma once

#include "core/LayoutController.h"
#include "core/ObjectTable.h"

namespace game {

/// The pop-up that tells the player that no video can be shown right now.
class NoMovieController : public LayoutController {
  public:
    static ObjectTablePtr popupGO;

    rt::Routine OnActiveLayout() override;
    void Hide();
    void View() {}
    static void resetStatics() { popupGO = std::make_shared<ObjectTable>(); }
};

}  // namespace game
