#pragma once

#include <string>

#include "core/LayoutController.h"
#include "runtime/Json.h"

namespace game {

/// Controller of the title scene: Start and Continue, the sound switch, the links, and the
/// pop-ups (start-over confirmation, review request).
class TitleManager : public LayoutController {
  public:
    rt::Object* soundON = nullptr;
    rt::Object* soundOFF = nullptr;
    rt::Object* popup = nullptr;

    /// Scene fields: paths below the manager's object of "soundON", "soundOFF" and "popup".
    void Configure(const rt::Json& fields) { fields_ = fields; }
    void awake() override;
    rt::Routine OnActiveLayout() override;

    void OnClickStart();
    void OnClickContinue();
    void OnClickOtherApp();
    void OnClickBanner();
    void OnClickPrivacyPolicy();
    void SoundSwitchChange();
    void SoundSwitchImageChange();
    void OpenPopupContinue();
    void OpenPopupReview();

  private:
    /// Controls do nothing while a scene change or a pop-up is under way.
    bool Busy() const;
    rt::Json fields_ = rt::Json::object();
};

}  // namespace game
