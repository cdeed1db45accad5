#pragma once

#include "core/LayoutController.h"

namespace game {

/// Controller of the clear scene: back to the title, the review request and the links.
class ClearManager : public LayoutController {
  public:
    rt::Routine OnActiveLayout() override;
    void OnClickButtonTop();
    void OnClickButtonReview();
    void OnClickOtherApp();
    void OnClickBanner();
    void OnClickButtonTwitter();

  private:
    void logEvent(const char* name);
};

}  // namespace game
