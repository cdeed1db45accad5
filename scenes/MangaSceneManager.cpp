/*
 * Shows one of two picture strips and slides it page by page. OnActiveLayout collects the canvas
 * objects, wires the two buttons and picks the strip from the "GameClear" flag; the button
 * handlers then change clickCount, and Slide() turns it into a position. clickCount is the page
 * number counted from 0, and the strip's position and the back button both follow from it, so a
 * change to it has to be followed by Slide().
 */
#include "scenes/MangaSceneManager.h"

#include "ads/AdController.h"
#include "core/BlackOutController.h"
#include "core/ClickEvent.h"
#include "core/ObjectController.h"
#include "core/Registration.h"
#include "core/Sound.h"
#include "core/UserData.h"
#include "runtime/Engine.h"

namespace game {

void MangaSceneManager::awake() {
    popup = Find("Popup");
}

rt::Routine MangaSceneManager::OnActiveLayout() {
    if (rt::Object* canvas = Find("CanvasManga")) ObjectController::GetAllGameObject(*canvas);
    GO = ObjectController::ObjectGO;
    ObjectController::HideDictionary();
    Sound::StopAllSound();
    Sound::PlayBGM("manga", 1.0f);
    // The click handlers hold this, so they must not be called after the manager is gone.
    if (rt::Object* next = GO->get("ButtonNext"))
        ClickEvent::SetOnClickEvent(
            *next, [this] { OnClickButtonNext(); }, true, 0);
    if (rt::Object* back = GO->get("ButtonReturn"))
        ClickEvent::SetOnClickEvent(
            *back, [this] { OnClickButtonReturn(); }, true, 0);
    status = UserData::GetFlag("GameClear") ? "Ending" : "Opening";
    rt::Object* opening = GO->get("Opening");
    rt::Object* ending = GO->get("Ending");
    if (opening) opening->setActive(status == "Opening");
    if (ending) ending->setActive(status == "Ending");
    // Either strip may be missing from the table; moveTF is then null, and taps still count pages
    // without moving anything.
    moveTF = status == "Opening" ? opening : ending;
    if (moveTF) moveTF->transform().position = {0, 0, 0};
    clickCount = 0;
    AdController::HideBottomBanner();
    AdController::HideTopBanner();
    AdController::HideCompanyBanner();
    co_await rt::nextFrame();
}

void MangaSceneManager::OnClickButtonNext() {
    Sound::PlaySE("pyoko", 1.0f);
    // The last page leaves the scene; a second tap during the black-out must not count again.
    if (BlackOutController::isBlackOuting) return;
    // With openingMax at 7, the seventh tap brings up the eighth page and the eighth tap leaves
    // the scene.
    if (status == "Opening" && clickCount >= openingMax) {
        ChangeScene("GameScene");
        return;
    }
    if (status == "Ending" && clickCount >= endingMax) {
        ChangeScene("ClearScene");
        return;
    }
    ++clickCount;
    Slide();
}

void MangaSceneManager::OnClickButtonReturn() {
    Sound::PlaySE("pyoko", 1.0f);
    // Without the zero check the count would turn negative, and the strip would slide the wrong
    // way past its first page.
    if (clickCount == 0 || BlackOutController::isBlackOuting) return;
    --clickCount;
    Slide();
}

void MangaSceneManager::Slide() {
    // The target comes from the page number and not from the current position, so interrupted
    // slides add no error: page 3 is -1000 * 3 = -3000.
    movePosition = moveDistance * static_cast<float>(clickCount);
    if (rt::Engine* e = engine(); e && moveTF) {
        // A tap during a slide starts the next one from where the strip is now.
        rt::Tweens& tweens = e->tweens();
        tweens.killTweensOf(*moveTF);
        tweens.move(*moveTF, {movePosition, 0}, kSlideTime);
    }
    SetButtonReturn();
}

void MangaSceneManager::SetButtonReturn() {
    if (status != "Opening" && status != "Ending") return;
    if (rt::Object* back = GO->get("ButtonReturn")) back->setActive(clickCount != 0);
}

void MangaSceneManager::OpenPopupSynopsis() {
    rt::Engine* e = engine();
    // A child under the popup object means that one is already open, so a further tap does not
    // stack a second.
    if (BlackOutController::isBlackOuting || !e || !popup || !popup->children().empty()) return;
    Sound::PlaySE("pyoko", 1.0f);
    e->templates().instantiate("Prefabs/Popup/Popup_Synopsis", *popup);
}

}  // namespace game

MW_REGISTER_TYPE(game::MangaSceneManager, [](rt::TypeRegistry& t) {
    t.add<game::MangaSceneManager>("MangaSceneManager");
    t.addOperation<game::MangaSceneManager>("MangaSceneManager", "OpenPopupSynopsis",
                                            &game::MangaSceneManager::OpenPopupSynopsis);
});
