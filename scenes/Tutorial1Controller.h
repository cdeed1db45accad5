#pragma once

#include "core/LayoutController.h"
#include "core/ObjectTable.h"

namespace game {

/// The how-to-play pop-up. Closing it records the tutorial as seen.
class Tutorial1Controller : public LayoutController {
  public:
    static ObjectTablePtr popupGO;

    rt::Routine OnActiveLayout() override;
    void OnClickTutorial();
    void Finish();
    void Hide();
    /// Shows the second page.
    void Next();
    static void resetStatics() { popupGO = std::make_shared<ObjectTable>(); }
};

}  // namespace game
