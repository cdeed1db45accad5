#pragma once

#include "core/LayoutController.h"
#include "core/ObjectTable.h"

namespace game {

/// The start-over confirmation: Yes erases the whole store and opens the story, No keeps it.
class ContinueController : public LayoutController {
  public:
    static ObjectTablePtr popupGO;

    rt::Routine OnActiveLayout() override;
    void OnClickButtonYes();
    void OnClickButtonNo();
    void Hide();
    static void resetStatics() { popupGO = std::make_shared<ObjectTable>(); }
};

}  // namespace game
