#pragma once

#include "core/LayoutController.h"
#include "core/ObjectTable.h"

namespace game {

/// The request for a store review: Review opens the store page, Later closes, Never-show
/// records the choice so that the title stops asking.
class ReviewController : public LayoutController {
  public:
    static ObjectTablePtr popupGO;

    rt::Routine OnActiveLayout() override;
    void OnClickButtonReview();
    void OnClickButtonNotShow();
    void Hide();
    /// English words for the picture's buttons (the pictures carry no words of their own).
    void SetImageOverseas();
    static void resetStatics() { popupGO = std::make_shared<ObjectTable>(); }
};

}  // namespace game
