/*
 * Decides what opens over the title once the logo animation ends. start() finds the TitleManager
 * and keeps its pointer, which stays null if there is none; EndAnimation then picks the
 * advertisement or the review popup from the play count.
 */
#include "scenes/LogoAnimationController.h"

#include "ads/AdController.h"
#include "core/BlackOutController.h"
#include "core/Registration.h"
#include "core/UserData.h"
#include "runtime/Engine.h"
#include "scenes/TitleManager.h"

namespace game {

void LogoAnimationController::start() {
    rt::Engine* e = engine();
    if (rt::Object* o = e ? e->world().find("TitleManager") : nullptr)
        titleManager = o->getComponent<TitleManager>();
}

void LogoAnimationController::EndAnimation() {
    // A player who already pressed Start is on the way out: nothing opens over the next scene.
    if (BlackOutController::isBlackOuting) return;
    // Counts 1 and 2 give the advertisement, 3 the review and 4 the advertisement again; a count
    // of 0 also gives the review.
    if (UserData::GetPlayCount() % 3 != 0)
        ShowCompanyAd();
    else
        ShowReviewPopup();
}

void LogoAnimationController::ShowCompanyAd() {
    AdController::ShowCompanyAd();
}

void LogoAnimationController::ShowReviewPopup() {
    // When the popup is refused or has no manager, nothing opens; the advertisement is not used in
    // its place.
    if (UserData::IsGetNoReviewPopup() || !titleManager) return;
    titleManager->OpenPopupReview();
}

}  // namespace game

MW_REGISTER_TYPE(game::LogoAnimationController, [](rt::TypeRegistry& t) {
    t.add<game::LogoAnimationController>("LogoAnimationController");
    t.addOperation<game::LogoAnimationController>("LogoAnimationController", "EndAnimation",
                                                  &game::LogoAnimationController::EndAnimation);
});
