#pragma once

#include "core/LayoutController.h"
#include "core/ObjectTable.h"

namespace game {

/// The pop-up that offers a rewarded video for a locked second hint or answer. The payout does
/// not pass through it: the hint scene hears the reward (AdController::watchMovie).
class ShowMovieController : public LayoutController {
  public:
    static ObjectTablePtr popupGO;

    rt::Routine OnActiveLayout() override;
    /// The player accepts: the pop-up goes, the sound stops, the video is asked for.
    void OnClickShow();
    void Hide();
    void View() {}
    static void resetStatics() { popupGO = std::make_shared<ObjectTable>(); }
};

}  // namespace game
