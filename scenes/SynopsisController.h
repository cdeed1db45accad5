#pragma once

#include "core/LayoutController.h"
#include "core/ObjectTable.h"

namespace game {

/// The story-so-far pop-up of the story scene; a tap anywhere on it closes it.
class SynopsisController : public LayoutController {
  public:
    static ObjectTablePtr popupGO;

    rt::Routine OnActiveLayout() override;
    void Hide();
    void View() {}
    /// English words for the pop-up's title (the picture carries no words of its own).
    void SetImageOverseas();
    static void resetStatics() { popupGO = std::make_shared<ObjectTable>(); }
};

}  // namespace game
