/*
 * Declares the bag-full pop-up, which sets its text on activation and keeps its objects in a
 * shared static table.
 */
#pragma once

#include "core/LayoutController.h"
#include "core/ObjectTable.h"

namespace game {

/// The bag-full pop-up.
class ItemMaxController : public LayoutController {
  public:
    static ObjectTablePtr popupGO;
    rt::Routine OnActiveLayout() override;
    void Hide();
    void View() {}
    static void resetStatics() { popupGO = std::make_shared<ObjectTable>(); }
};

}  // namespace game
