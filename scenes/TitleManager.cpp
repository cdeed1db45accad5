/*
 * Runs the title scene: `awake` resolves the scene objects, `OnActiveLayout` resets the flags,
 * music and banners, and the click handlers lead to a scene, a pop-up or a link. Each click
 * handler asks `Busy` first, so a tap during a black-out or over an open pop-up has no effect and
 * makes no sound.
 */
#include "scenes/TitleManager.h"

#include "ads/AdController.h"
#include "core/BlackOutController.h"
#include "core/Registration.h"
#include "core/Sound.h"
#include "core/UserData.h"
#include "runtime/Engine.h"
#include "scenes/URL.h"

namespace game {

void TitleManager::awake() {
    // `Configure` must have stored the fields by now; a path absent from them falls back to the
    // default given here.
    soundON = Find(fields_.value("soundON", "SoundSwitch/SoundON"));
    soundOFF = Find(fields_.value("soundOFF", "SoundSwitch/SoundOFF"));
    popup = Find(fields_.value("popup", "Popup"));
}

rt::Routine TitleManager::OnActiveLayout() {
    // A player who quit in the hint scene comes back through the title: that return is over.
    UserData::SetFlag("IsHint", false);
    UserData::SetFlag("StartGameOverAnimation", false);
    Sound::StopAllSound();
    Sound::PlayBGM("Title", 1.0f);
    UserData::SetPlayCount();
    SoundSwitchImageChange();
    AdController::ShowCompanyBanner();
    AdController::HideBottomBanner();
    AdController::HideTopBanner();
    co_await rt::nextFrame();
}

bool TitleManager::Busy() const {
    // A pop-up counts as open while `popup` has a child, so there is no flag to clear when it
    // closes. Without a `popup` object only the black-out blocks.
    return BlackOutController::isBlackOuting || (popup && !popup->children().empty());
}

void TitleManager::OnClickStart() {
    if (Busy()) return;
    Sound::PlaySE("pyoko", 1.0f);
    // A game already begun brings up the pop-up before anything changes; a first start goes
    // straight to the story.
    if (UserData::GetFlag("GameStart"))
        OpenPopupContinue();
    else
        ChangeScene("MangaScene");
}

void TitleManager::OnClickContinue() {
    if (Busy()) return;
    Sound::PlaySE("pyoko", 1.0f);
    ChangeScene(UserData::GetFlag("GameStart") ? "GameScene" : "MangaScene");
}

void TitleManager::OnClickOtherApp() {
    if (Busy()) return;
    Sound::PlaySE("pyoko", 1.0f);
    rt::Engine* e = engine();
    // Analytics may be absent; the link is opened either way.
    if (auto* stats = e ? e->services().analytics : nullptr) stats->logEvent("OnClickOtherApp");
    URL::Open(URL::OtherAppURL());
}

void TitleManager::OnClickBanner() {
    if (Busy()) return;
    Sound::PlaySE("pyoko", 1.0f);
    URL::Open(URL::CrossPromotionURL());
}

void TitleManager::OnClickPrivacyPolicy() {
    if (Busy()) return;
    Sound::PlaySE("pyoko", 1.0f);
    URL::Open(URL::PrivacyPolicyURL());
}

void TitleManager::SoundSwitchChange() {
    if (Busy()) return;
    if (Sound::isEnable())
        Sound::SetSoundDisable();
    else
        Sound::SetSoundEnable();
    // Read back from `Sound` after the change, so the picture shows the state `Sound` reports.
    SoundSwitchImageChange();
}

void TitleManager::SoundSwitchImageChange() {
    if (soundON) soundON->setActive(Sound::isEnable());
    if (soundOFF) soundOFF->setActive(!Sound::isEnable());
}

void TitleManager::OpenPopupContinue() {
    rt::Engine* e = engine();
    // The new object becomes a child of `popup`, which is what makes `Busy` true from then on.
    if (popup && e) e->templates().instantiate("Prefabs/Popup/Popup_Continue", *popup);
}

void TitleManager::OpenPopupReview() {
    rt::Engine* e = engine();
    if (popup && e) e->templates().instantiate("Prefabs/Popup/Popup_Review", *popup);
}

}  // namespace game

MW_REGISTER_TYPE(game::TitleManager, [](rt::TypeRegistry& t) {
    using game::TitleManager;
    t.add<TitleManager>(
        "TitleManager",
        {{"soundON", rt::Field::Text}, {"soundOFF", rt::Field::Text}, {"popup", rt::Field::Text}},
        [](TitleManager& m, const rt::Json& j) { m.Configure(j); });
    // The first entry spells out `std::pair` so that the type of the bare braces after it can be
    // deduced.
    for (auto [name, op] : {std::pair{"OnClickStart", &TitleManager::OnClickStart},
                            {"OnClickContinue", &TitleManager::OnClickContinue},
                            {"OnClickOtherApp", &TitleManager::OnClickOtherApp},
                            {"OnClickBanner", &TitleManager::OnClickBanner},
                            {"OnClickPrivacyPolicy", &TitleManager::OnClickPrivacyPolicy},
                            {"SoundSwitchChange", &TitleManager::SoundSwitchChange}})
        t.addOperation<TitleManager>("TitleManager", name, op);
});
