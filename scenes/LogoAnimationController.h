#pragma once

#include "runtime/Behaviour.h"

namespace game {

class TitleManager;

/// Receives the title logo animation's events. When the logo has landed, the first and second
/// visit of every three show the maker's full-screen advertisement, the third asks for a review.
class LogoAnimationController : public rt::Behaviour {
  public:
    TitleManager* titleManager = nullptr;

    void start() override;
    void EndAnimation();
    void ShowCompanyAd();
    void ShowReviewPopup();
};

}  // namespace game
