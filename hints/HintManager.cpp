/*
 * Runs the hint screen: it works out the player's stage from the progress flags and shows that
 * stage's first hint, second hint or answer. The first hint is open from the start. The other two
 * are locked per stage, and asking for a locked one opens a pop-up offering a movie. When
 * AdController reports the movie as watched, update unlocks what buttonName remembers. The stage
 * is worked out afresh at each step rather than stored, so the screen follows the flags.
 */
#include "hints/HintManager.h"

#include <array>

#include "ads/AdController.h"
#include "core/BlackOutController.h"
#include "core/Initializer.h"
#include "core/ObjectController.h"
#include "core/Registration.h"
#include "core/Sound.h"
#include "core/UserData.h"
#include "data/UiTexts.h"
#include "hints/HintSetting.h"
#include "runtime/Engine.h"
#include "runtime/Label.h"
#include "runtime/Numbers.h"
#include "runtime/SpriteRenderer.h"

namespace game {

namespace {

// Each flag ends one stage: stage n is current while flag n − 1 is set and flag n is not.
constexpr std::array<const char*, 17> kStageChain{"UseItemPliers",
                                                  "MedicineBoxKeyQuestClear",
                                                  "SwitchChange",
                                                  "DeskQuestClear",
                                                  "ClockQuestClear",
                                                  "GetItemTweezers",
                                                  "MirrorQuestClear",
                                                  "GetItemDoctorOfficeKey",
                                                  "GetItemButtonTel",
                                                  "GetItemButtonRed",
                                                  "GetItemButtonGreen",
                                                  "RightBoxQuestClear",
                                                  "VisitRoom11",
                                                  "GetItemHammer",
                                                  "KeyOpen",
                                                  "SafeQuestClear",
                                                  "UseItemLiquor"};

// ShowPanel shows one of these and hides the rest, so a new panel has to be listed here.
const char* const kPanels[] = {"HintMenu", "HintFirst", "HintSecond", "Answer"};

}  // namespace

// Returns a stage from 1 to 18, in effect one more than the number of flags set without a gap from
// the start. With the first three set and the fourth not, the loop stops at n = 3 and returns 4.
int HintManager::showHintNumber() {
    // The rows are tested in order and the first that holds wins, so a flag set out of order
    // never skips a stage whose own pair still holds.
    if (!UserData::GetFlag(kStageChain[0])) return 1;
    for (size_t n = 1; n < kStageChain.size(); ++n) {
        if (UserData::GetFlag(kStageChain[n - 1]) && !UserData::GetFlag(kStageChain[n]))
            return static_cast<int>(n) + 1;
    }
    // Reached only with all 17 flags set: the first one is known to be set here, so any unset flag
    // would have ended the loop at the earliest gap.
    return 18;
}

// Prepares everything the panels draw on, then draws the menu. GO and atlasSprite must be ready
// before SetHintMenu, because SetImage quietly skips whatever it can't find.
rt::Routine HintManager::OnActiveLayout() {
    rt::Engine* e = engine();
    if (rt::Object* canvas = Find("Canvas")) ObjectController::GetAllGameObject(*canvas);
    GO = *ObjectController::ObjectGO;
    ObjectController::HideDictionary();
    UserData::SetFlag("IsHint", true);
    atlasSprite = std::make_unique<AtlasSprite>("Images/Hint_Texture", e->resources(), e->log());
    UserData::SetInt("showHintCount", rt::saturatingAdd(UserData::GetInt("showHintCount"), 1));
    if (rt::Object* o = e->world().find("HintSetting"))
        hintSetting = o->getComponent<HintSetting>();
    // Parent for the pop-ups; the path can be set in the component's fields.
    popup = e->world().find(fields_.value("popup", "HintManager/Canvas/Popup"));
    // Raised once the objects, the atlas and the pop-up parent are in place, since update may then
    // act on them.
    active_ = true;
    SetHintMenu();
    AdController::HideCompanyBanner();
    co_await rt::nextFrame();
}

// Polls the two results AdController leaves in its statics. Each is lowered once handled,
// otherwise the action would repeat on every update.
void HintManager::update() {
    if (!active_) return;
    if (AdController::watchMovie) MovieFinishAction();
    if (AdController::noMovie) {
        AdController::noMovie = false;
        OpenPopupNoMovie();
    }
}

HintSettingBase HintManager::HintData(int stage) {
    rt::Engine* e = engine();
    return e ? HintSetting::GetHintData(stage, e->resources(), e->log()) : HintSettingBase{};
}

// A name that isn't in the list hides all the panels.
void HintManager::ShowPanel(const std::string& name) {
    for (const char* p : kPanels) {
        if (rt::Object* o = GO[p]) o->setActive(name == p);
    }
}

void HintManager::SetText(const std::string& label, const std::string& text) {
    if (rt::Object* o = GO[label]) {
        if (auto* l = o->getComponent<rt::Label>()) l->text = text;
    }
}

// Does nothing if the object, its renderer or the atlas is missing.
void HintManager::SetImage(const std::string& name, const std::string& sprite) {
    rt::Object* o = GO[name];
    auto* r = o ? o->getComponent<rt::SpriteRenderer>() : nullptr;
    if (r && atlasSprite) r->setSprite(atlasSprite->GetSprite(sprite));
}

// The event carries one parameter with the same name as the event and the stage as its value: at
// stage 4, "HintFirst" is sent with HintFirst = "4". Without an analytics service nothing is sent.
void HintManager::SendEvent(const std::string& name) {
    rt::Engine* e = engine();
    if (e && e->services().analytics)
        e->services().analytics->logEvent(name, {{name, std::to_string(showHintNumber())}});
}

// Redraws the whole menu for the current stage: lock pictures, caption, progress pips and banners.
void HintManager::SetHintMenu() {
    const int stage = showHintNumber();
    hintData = HintData(stage);
    // The stage is part of the flag's name, such as "HintSecondOpen_4", so an unlock doesn't carry
    // over to the next stage.
    const bool second = UserData::GetFlag("HintSecondOpen_" + std::to_string(stage));
    SetImage("ButtonHintSecond", second ? "HintMenuBaseAfter" : "HintMenuBaseBefore");
    SetImage("KeyHint", second ? "HintMenuKeyAfter" : "HintMenuKeyBefore");
    const bool answer = UserData::GetFlag("AnswerOpen_" + std::to_string(stage));
    SetImage("ButtonAnswer", answer ? "HintMenuBaseAfter" : "HintMenuBaseBefore");
    SetImage("KeyAnswer", answer ? "HintMenuKeyAfter" : "HintMenuKeyBefore");
    // The stage list: stages done, the current one, the ones to come.
    std::string caption = UiTexts::Get("Hint.Stage", Initializer::IsJapanese());
    // Replaces the three characters of the mark; a caption without it is shown as it is.
    if (auto at = caption.find("{n}"); at != std::string::npos)
        caption.replace(at, 3, std::to_string(stage));
    SetText("StageText", caption);
    for (int n = 1; n <= hintCount; ++n) {
        // At stage 4, pips 1 to 3 are done, pip 4 is the current one and the rest are still to
        // come.
        SetImage("Pip" + std::to_string(n), n < stage    ? "HintPipDone"
                                            : n == stage ? "HintPipNow"
                                                         : "HintPipTodo");
    }
    // The menu uses the rectangle banner; the hint and answer panels swap it for the bottom one.
    AdController::ShowRectangleBanner();
    AdController::HideBottomBanner();
    AdController::HideTopBanner();
}

void HintManager::ShowHintMenu() {
    ShowPanel("HintMenu");
    SetHintMenu();
}

void HintManager::ShowHintFirst() {
    ShowPanel("HintFirst");
    SetHintFirst();
}

// Shows the hint if it is unlocked for this stage. Otherwise the current panel stays and the movie
// pop-up opens over it.
void HintManager::ShowHintSecond() {
    if (UserData::GetFlag("HintSecondOpen_" + std::to_string(showHintNumber()))) {
        ShowPanel("HintSecond");
        SetHintSecond();
        return;
    }
    // Remembered until the movie is over, when MovieFinishAction reads it to choose what to
    // unlock.
    buttonName = "Hint";
    OpenPopupShowMovie();
}

// Works like ShowHintSecond, with its own flag, so opening the second hint doesn't open the
// answer.
void HintManager::ShowAnswer() {
    if (UserData::GetFlag("AnswerOpen_" + std::to_string(showHintNumber()))) {
        ShowPanel("Answer");
        SetAnswer();
        return;
    }
    buttonName = "Answer";
    OpenPopupShowMovie();
}

void HintManager::SetHintFirst() {
    hintData = HintData(showHintNumber());
    SetText("TextFirst", hintData.hintFirst);
    AdController::HideRectangleBanner();
    AdController::ShowBottomBanner();
    SendEvent("HintFirst");
}

void HintManager::SetHintSecond() {
    hintData = HintData(showHintNumber());
    SetText("TextSecond", hintData.hintSecond);
    AdController::HideRectangleBanner();
    AdController::ShowBottomBanner();
    SendEvent("HintSecond");
}

void HintManager::SetAnswer() {
    const int stage = showHintNumber();
    hintData = HintData(stage);
    SetText("TextAnswer", hintData.answer);
    // Two answers come with a picture.
    if (stage == 8 || stage == 14) {
        // The picture's name carries the stage, so these are "ImageAnswer8" and "ImageAnswer14".
        if (rt::Object* o = GO["ImageAnswer" + std::to_string(stage)]) o->setActive(true);
    }
    AdController::HideRectangleBanner();
    AdController::ShowBottomBanner();
    SendEvent("Answer");
}

// Unlocks the remembered hint or answer and fills in its text, but doesn't switch panels: the
// player opens it with another tap, which now finds the flag set.
void HintManager::MovieFinishAction() {
    // The stage is read now, so the unlock goes to the stage that is current at payout.
    const std::string stage = std::to_string(showHintNumber());
    if (buttonName == "Hint") {
        UserData::SetFlag("HintSecondOpen_" + stage, true);
        SetHintSecond();
    } else if (buttonName == "Answer") {
        UserData::SetFlag("AnswerOpen_" + stage, true);
        SetAnswer();
    }
    // Comes after the text is set, so the menu shows the new unlock and gets back the rectangle
    // banner that the setter has just hidden.
    SetHintMenu();
    // Lowered last; while it is up, update would call this method again.
    AdController::watchMovie = false;
}

void HintManager::OnClickButtonBack() {
    // A tap during a blackout is ignored, so it can't ask for a scene change in the middle of one.
    if (BlackOutController::isBlackOuting) return;
    Sound::PlaySE("pyoko", 1.0f);
    ChangeScene("GameScene");
}

// Creates the pop-up under the parent found in OnActiveLayout; without that parent nothing opens.
void HintManager::OpenPopup(const std::string& path) {
    rt::Engine* e = engine();
    if (e && popup) e->templates().instantiate(path, *popup);
}

void HintManager::OpenPopupTutorial() {
    OpenPopup("Prefabs/Popup/Popup_Tutorial1");
}

void HintManager::OpenPopupShowMovie() {
    OpenPopup("Prefabs/Popup/Popup_ShowMovie");
}

void HintManager::OpenPopupNoMovie() {
    OpenPopup("Prefabs/Popup/Popup_NoMovie");
}

}  // namespace game

MW_REGISTER_TYPE(game::HintManager, [](rt::TypeRegistry& t) {
    using game::HintManager;
    t.add<HintManager>("HintManager", {{"popup", rt::Field::Text}},
                       [](HintManager& h, const rt::Json& j) { h.Configure(j); });
    t.addOperation<HintManager>("HintManager", "ShowHintMenu", &HintManager::ShowHintMenu);
    t.addOperation<HintManager>("HintManager", "ShowHintFirst", &HintManager::ShowHintFirst);
    t.addOperation<HintManager>("HintManager", "ShowHintSecond", &HintManager::ShowHintSecond);
    t.addOperation<HintManager>("HintManager", "ShowAnswer", &HintManager::ShowAnswer);
    t.addOperation<HintManager>("HintManager", "OnClickButtonBack",
                                &HintManager::OnClickButtonBack);
    t.addOperation<HintManager>("HintManager", "OpenPopupTutorial",
                                &HintManager::OpenPopupTutorial);
});
