/*
 * Runs the clear scene: when the layout becomes active it logs the event and swaps the bottom and
 * top banners for the company one, and from then on the button handlers do the work. Each handler
 * first checks the shared black-out flag, so a tap made during a scene change is dropped. The top
 * button changes the scene, while the others open an address supplied by URL and start no scene
 * change.
 */
#include "scenes/ClearManager.h"

#include "ads/AdController.h"
#include "core/BlackOutController.h"
#include "core/Registration.h"
#include "core/Sound.h"
#include "runtime/Engine.h"
#include "scenes/URL.h"

namespace game {

// Analytics is optional: with no engine or no analytics service the event is dropped and the
// caller carries on.
void ClearManager::logEvent(const char* name) {
    rt::Engine* e = engine();
    if (auto* stats = e ? e->services().analytics : nullptr) stats->logEvent(name);
}

rt::Routine ClearManager::OnActiveLayout() {
    logEvent("Clear");
    AdController::HideBottomBanner();
    AdController::HideTopBanner();
    AdController::ShowCompanyBanner();
    // The co_await makes this function a coroutine; without it, the function would have to return
    // a Routine explicitly.
    co_await rt::nextFrame();
}

void ClearManager::OnClickButtonTop() {
    if (BlackOutController::isBlackOuting) return;
    Sound::PlaySE("pyoko", 1.0f);
    ChangeScene("TitleScene");
}

void ClearManager::OnClickButtonReview() {
    if (BlackOutController::isBlackOuting) return;
    Sound::PlaySE("pyoko", 1.0f);
    logEvent("OnClickButtonReview");
    URL::Open(URL::GetStoreURL());
}

void ClearManager::OnClickOtherApp() {
    if (BlackOutController::isBlackOuting) return;
    Sound::PlaySE("pyoko", 1.0f);
    URL::Open(URL::OtherAppURL());
}

// Unlike the title, review and other-app buttons, a banner tap plays no sound.
void ClearManager::OnClickBanner() {
    if (BlackOutController::isBlackOuting) return;
    logEvent("OnClickBanner");
    URL::Open(URL::CrossPromotionURL());
}

void ClearManager::OnClickButtonTwitter() {
    if (BlackOutController::isBlackOuting) return;
    URL::Open(URL::GetTwitterURL());
}

}  // namespace game

MW_REGISTER_TYPE(game::ClearManager, [](rt::TypeRegistry& t) {
    t.add<game::ClearManager>("ClearManager");
    t.addOperation<game::ClearManager>("ClearManager", "OnClickButtonTop",
                                       &game::ClearManager::OnClickButtonTop);
    t.addOperation<game::ClearManager>("ClearManager", "OnClickButtonReview",
                                       &game::ClearManager::OnClickButtonReview);
    t.addOperation<game::ClearManager>("ClearManager", "OnClickOtherApp",
                                       &game::ClearManager::OnClickOtherApp);
    t.addOperation<game::ClearManager>("ClearManager", "OnClickBanner",
                                       &game::ClearManager::OnClickBanner);
    t.addOperation<game::ClearManager>("ClearManager", "OnClickButtonTwitter",
                                       &game::ClearManager::OnClickButtonTwitter);
});
