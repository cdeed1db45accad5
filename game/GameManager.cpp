/*
 * Sets up the game scene and moves the player between rooms and detail views. OnActiveLayout finds
 * the scene objects by the paths Configure stored, loads the room table, builds the shared atlases
 * and shows the first room. After that, clicks pass ButtonGuard and lead to black-outs, whose
 * callbacks destroy the old prefab and create the next one in the room, detail or detail2
 * container. UserData holds the current room and which layers are open, and update releases the
 * button lock.
 */
#include "game/GameManager.h"

#include "core/BlackOutController.h"
#include "core/Initializer.h"
#include "core/ObjectController.h"
#include "core/Registration.h"
#include "core/Sound.h"
#include "core/UserData.h"
#include "data/TsvTable.h"
#include "game/ItemSetting.h"
#include "game/TapTextSetting.h"
#include "runtime/Button.h"
#include "runtime/Engine.h"
#include "runtime/Label.h"
#include "runtime/Renderer.h"

namespace game {

bool GameManager::isPushReload = false;
bool GameManager::roomShown = false;
// Shared by the whole scene; ButtonAction reads atlasSprite1 and atlasSprite4 directly and checks
// them for null.
std::unique_ptr<AtlasSprite> GameManager::atlasSprite0, GameManager::atlasSprite1,
    GameManager::atlasSprite2, GameManager::atlasSprite3, GameManager::atlasSprite4,
    GameManager::iconAtlasSprite;

namespace {
// Gives null for a missing engine or an empty path, so a field set to "" leaves its object unset.
rt::Object* findPath(rt::Engine* e, const std::string& path) {
    return e && !path.empty() ? e->world().find(path) : nullptr;
}
}  // namespace

// Only keeps the fields. The paths are looked up in OnActiveLayout, so this has to run first; a
// field that is absent falls back to the default path given there.
void GameManager::Configure(const rt::Json& fields) {
    fields_ = fields;
}

GameManager* GameManager::Find(rt::Engine* engine) {
    rt::Object* o = findPath(engine, "GameManager");
    return o ? o->getComponent<GameManager>() : nullptr;
}

rt::Routine GameManager::OnActiveLayout() {
    // The containers, bag buttons and tables are objects of the scene, named by the scene file.
    room = findPath(engine(), fields_.value("room", "GameManager/Room"));
    detail = findPath(engine(), fields_.value("detail", "GameManager/Detail"));
    detail2 = findPath(engine(), fields_.value("detail2", "GameManager/Detail2"));
    popup = findPath(engine(), fields_.value("popup", "CanvasUI/Popup"));
    if (auto* o = findPath(engine(), fields_.value("itemSetting", "ItemSetting")))
        itemSetting = o->getComponent<ItemSetting>();
    if (auto* o = findPath(engine(), fields_.value("tapTextSetting", "TapTextSetting"))) {
        tapTextSetting = o->getComponent<TapTextSetting>();
    }
    const std::string bag = fields_.value("itemButtons", "CanvasUI/Bag/ItemButton");
    // The slot number is appended to the base path, giving "CanvasUI/Bag/ItemButton1" to
    // "CanvasUI/Bag/ItemButton6". A slot that is not found stays null and gets no click event
    // below.
    for (int n = 1; n <= 6; ++n) {
        rt::Object* b = findPath(engine(), bag + std::to_string(n));
        itemButton[n] = b ? b->getComponent<rt::Button>() : nullptr;
    }

    {
        TsvTable rooms;
        auto problem = TsvTable::Load(engine()->resources(), "data/rooms.tsv", rooms);
        if (!problem) problem = roomSetting.Load(rooms);
        // A bad room table is logged and the scene still starts. Code that looks up a room
        // therefore has to handle a null from roomSetting.Get.
        if (problem) engine()->log().error(*problem);
    }
    UserData::SetFlag("GameStart", true);
    Sound::StopAllSound();
    Sound::PlayBGM("game", 1.0f);
    if (rt::Object* canvas = findPath(engine(), "CanvasUI"))
        ObjectController::GetAllGameObject(*canvas);
    // The label lookups below and SetArrow find their objects in GO by name, so it must be filled
    // before either is used.
    GO = *ObjectController::ObjectGO;
    ObjectController::HideDictionary();
    rt::Resources& res = engine()->resources();
    rt::Log& log = engine()->log();
    // Built before SetRoom creates the room, so its buttons find the atlases ready.
    atlasSprite0 = std::make_unique<AtlasSprite>("Images/Common_Texture", res, log);
    atlasSprite1 = std::make_unique<AtlasSprite>("Images/Room_Texture1", res, log);
    atlasSprite2 = std::make_unique<AtlasSprite>("Images/Room_Texture2", res, log);
    atlasSprite3 = std::make_unique<AtlasSprite>("Images/Room_Texture3", res, log);
    atlasSprite4 = std::make_unique<AtlasSprite>("Images/Room_Texture4", res, log);
    iconAtlasSprite = std::make_unique<AtlasSprite>("Images/Item_Texture", res, log);
    auto label = [&](const char* name) -> rt::Label* {
        rt::Object* o = GO[name];
        return o ? o->getComponent<rt::Label>() : nullptr;
    };
    normalTapTM = label("NText");
    iconTapTM = label("IText");
    roomNameTM = label("RoomName");
    for (int n = 1; n <= 6; ++n) {
        if (itemButton[n]) AddButtonEvent(*itemButton[n], n);
    }
    // The open pop-up sets showPopup, which makes ButtonGuard refuse navigation until HidePopup
    // runs.
    if (!UserData::GetFlag("TutorialFinish")) OpenPopupTutorial();
    if (UserData::GetFlag("IsHint")) {
        // Back from the hint scene: the room the player left, if this process showed one. A
        // process started anew (quit in the hint scene) starts where a fresh game would.
        UserData::SetFlag("IsHint", false);
        if (!roomShown) UserData::nowRoomNumber = 1;
    } else if (UserData::GetFlag("GameOverContinue")) {
        // The room number is left alone here, so the player continues in the room where the game
        // ended; the flag is cleared so that this happens once.
        UserData::SetFlag("GameOverContinue", false);
    } else {
        UserData::nowRoomNumber = 1;
    }
    // Has to follow the choice of nowRoomNumber above, which decides the prefab and the name
    // shown.
    SetRoom();
    SetItemBagImage();
    rt::Engine* e = engine();
    auto* ads = e->services().ads;
    // The ad appears when the count has reached 3 or more, and the count then starts again from 0.
    if (UserData::GetInt("showHintCount") > 2) {
        if (ads) ads->showInterstitial(nullptr);
        UserData::SetInt("showHintCount", 0);
    }
    if (ads) {
        ads->showBanner("bottom");
        ads->showBanner("top");
        ads->hideBanner("rectangle");
        ads->hideBanner("company");
    }
    // The await is what makes this function a coroutine; without it nothing would produce the
    // rt::Routine it has to return.
    co_await rt::nextFrame();
}

void GameManager::update() {
    // Counts the button lock down and refills it for the next click. With a delta of 0.25,
    // pastTime goes 0.7, 0.45, 0.2, -0.05, so the third frame unlocks.
    if (isPushReload) {
        pastTime -= engine()->clock().deltaTime;
        if (pastTime < 0) {
            pastTime = kButtonLock;
            isPushReload = false;
        }
    }
    // The pause flag is handled once and cleared. A PausedCount above 2 also shows an ad and
    // starts the count again.
    if (UserData::GetFlag("pause")) {
        if (UserData::GetInt("PausedCount") > 2) {
            if (auto* ads = engine()->services().ads) ads->showInterstitial(nullptr);
            UserData::SetInt("PausedCount", 0);
        }
        UserData::SetFlag("pause", false);
    }
}

// Creates the prefab as a child of the container. Without a container nothing is created and the
// result is null.
rt::Object* GameManager::Instantiate(const std::string& path, rt::Object* container) {
    if (!container) return nullptr;
    return engine()->templates().instantiate(path, *container);
}

void GameManager::DestroyChildren(rt::Object* container) {
    if (!container) return;
    for (auto& c : container->children()) c->destroy();
}

// Adds the room's prefab without clearing the container; callers that replace a room destroy its
// children first. Room 3 comes from "Prefabs/Room3/Room3".
void GameManager::SetRoom() {
    const int n = UserData::nowRoomNumber;
    Instantiate("Prefabs/Room" + std::to_string(n) + "/Room" + std::to_string(n), room);
    roomShown = true;
    if (roomNameTM) roomNameTM->text = roomSetting.RoomName(n, Initializer::IsJapanese());
}

std::string GameManager::RoomArrow(int roomNumber) const {
    const RoomSettingBase* r = roomSetting.Get(roomNumber);
    return r ? r->arrow : std::string();
}

// Translates an arrow code into which of the three buttons are visible: "BL" shows left and down,
// "A" all three. Outside a detail view, an unknown code leaves the buttons as they were.
void GameManager::SetArrow(const std::string& _arrow) {
    rt::Object* left = GO["LeftButton"];
    rt::Object* right = GO["RightButton"];
    rt::Object* down = GO["DownButton"];
    if (rt::Object* group = GO["ArrowButton"]) group->setActive(true);
    auto set = [&](bool l, bool r, bool d) {
        if (left) left->setActive(l);
        if (right) right->setActive(r);
        if (down) down->setActive(d);
    };
    // In a detail view the only way is back, so every code except "N" shows just the down button.
    if (UserData::isDetail) {
        if (_arrow == "N")
            set(false, false, false);
        else
            set(false, false, true);
        return;
    }
    if (_arrow == "L")
        set(true, false, false);
    else if (_arrow == "R")
        set(false, true, false);
    else if (_arrow == "LR")
        set(true, true, false);
    else if (_arrow == "BL")
        set(true, false, true);
    else if (_arrow == "BR")
        set(false, true, true);
    else if (_arrow == "A")
        set(true, true, true);
    else if (_arrow == "B")
        set(false, false, true);
    else if (_arrow == "N")
        set(false, false, false);
}

void GameManager::ChangeRoom(int _roomNumber) {
    // The next room's pictures decode during the fade to black, off the frames' path.
    if (rt::Renderer* r = engine() ? engine()->renderer() : nullptr)
        r->prefetchView("Room" + std::to_string(_roomNumber));
    // The swap runs in the callback so that the black screen hides it. The number is captured by
    // value because the callback can outlive this call.
    BlackOutController::ToBlack([this, _roomNumber] {
        DestroyChildren(room);
        // Must be set before SetRoom, which reads it to pick the prefab.
        UserData::nowRoomNumber = _roomNumber;
        UserData::isAnimation = false;
        // A line about the room left behind must not stay over the next one.
        CloseTapText();
        SetRoom();
        BlackOutController::FromBlack();
    });
}

// Replaces the first-level detail and leaves the room in place. In room 2 the name "Box" loads
// "Prefabs/Room2/Detail_Box".
void GameManager::ShowDetail(const std::string& _detailName) {
    BlackOutController::ToBlack([this, _detailName] {
        DestroyChildren(detail);
        Instantiate(
            "Prefabs/Room" + std::to_string(UserData::nowRoomNumber) + "/Detail_" + _detailName,
            detail);
        BlackOutController::FromBlack();
    });
}

// Puts a second-level view into detail2 and does not touch detail, because HideDetail2 reads from
// there which view to go back to.
void GameManager::ShowDetailPop(const std::string& _detailName) {
    BlackOutController::ToBlack([this, _detailName] {
        Instantiate(
            "Prefabs/Room" + std::to_string(UserData::nowRoomNumber) + "/Detail_" + _detailName,
            detail2);
        BlackOutController::FromBlack();
    });
}

void GameManager::HideDetail() {
    BlackOutController::ToBlack([this] {
        DestroyChildren(detail);
        // The room is created anew and not just uncovered, so its objects start from the current
        // game state.
        DestroyChildren(room);
        SetRoom();
        UserData::isDetail = false;
        HideTapText();
        BlackOutController::FromBlack();
    });
}

// Closes the second level and builds the first-level detail again from its prefab, with the name
// taken from the object now in detail.
void GameManager::HideDetail2() {
    BlackOutController::ToBlack([this] {
        DestroyChildren(detail2);
        std::string name;
        if (detail && !detail->children().empty()) {
            name = detail->children().front()->name();
            // Cuts off a suffix such as "(Clone)": "Detail_Box(Clone)" becomes "Detail_Box", and a
            // name without a bracket stays whole. The name is copied before the object is
            // destroyed below.
            name = name.substr(0, name.find('('));
        }
        DestroyChildren(detail);
        if (!name.empty())
            Instantiate("Prefabs/Room" + std::to_string(UserData::nowRoomNumber) + "/" + name,
                        detail);
        // isDetail stays as it is, so the next press of the down button can close the first level
        // through HideDetail.
        UserData::isDetail2 = false;
        HideTapText();
        BlackOutController::FromBlack();
    });
}

void GameManager::OpenPopupTutorial() {
    Instantiate("Prefabs/Popup/Popup_Tutorial1", popup);
    UserData::showPopup = true;
}

void GameManager::HidePopup() {
    DestroyChildren(popup);
    UserData::showPopup = false;
}

void GameManager::SetGameOver() {
    ChangeScene("GameOverScene");
}

// Not a plain query: when it returns true it has also started the lock and played the click, so
// call it once per click. The lock holds even if the handler then finds nowhere to go.
bool GameManager::ButtonGuard() {
    if (UserData::showPopup || isPushReload || UserData::isAnimation ||
        BlackOutController::isBlackOuting)
        return false;
    isPushReload = true;
    Sound::PlaySE("pyoko", 1.0f);
    return true;
}

void GameManager::OnClickHintButton() {
    if (!ButtonGuard()) return;
    ChangeScene("HintScene");
}

void GameManager::OnClickLeftButton() {
    if (!ButtonGuard()) return;
    const RoomSettingBase* r = roomSetting.Get(UserData::nowRoomNumber);
    // A negative number means that no room lies that way; an unknown current room is treated the
    // same.
    if (!r || r->left < 0) return;
    // Takes effect at once, before the screen is black; ChangeRoom's callback later stores the
    // same number again.
    UserData::nowRoomNumber = r->left;
    ChangeRoom(UserData::nowRoomNumber);
}

void GameManager::OnClickRightButton() {
    if (!ButtonGuard()) return;
    const RoomSettingBase* r = roomSetting.Get(UserData::nowRoomNumber);
    if (!r || r->right < 0) return;
    UserData::nowRoomNumber = r->right;
    ChangeRoom(UserData::nowRoomNumber);
}

void GameManager::OnClickDownButton() {
    if (!ButtonGuard()) return;
    // Down closes one layer per click, the innermost first: detail2, then detail, and only then
    // does it leave the room.
    if (UserData::isDetail && !UserData::isDetail2) {
        HideDetail();
        // Runs right away, while HideDetail's own changes wait for the black screen.
        HidePopup();
        return;
    }
    if (UserData::isDetail2) {
        HideDetail2();
        return;
    }
    const RoomSettingBase* r = roomSetting.Get(UserData::nowRoomNumber);
    // An unknown room gives -1, so it leaves by the same check as a room with no way down.
    const int target = r ? r->down : -1;
    if (target < 0) return;
    UserData::nowRoomNumber = target;
    ChangeRoom(target);
}

// After this the atlases are null until the next OnActiveLayout builds them, and roomShown is
// false, so a return from the hint scene starts in room 1.
void GameManager::resetStatics() {
    isPushReload = false;
    roomShown = false;
    atlasSprite0.reset();
    atlasSprite1.reset();
    atlasSprite2.reset();
    atlasSprite3.reset();
    atlasSprite4.reset();
    iconAtlasSprite.reset();
}

}  // namespace game

MW_REGISTER_TYPE(game::GameManager, [](rt::TypeRegistry& t) {
    // The scene paths of its containers, bag buttons and tables.
    t.add<game::GameManager>("GameManager",
                             {{"room", rt::Field::Text},
                              {"detail", rt::Field::Text},
                              {"detail2", rt::Field::Text},
                              {"popup", rt::Field::Text},
                              {"itemSetting", rt::Field::Text},
                              {"tapTextSetting", rt::Field::Text},
                              {"itemButtons", rt::Field::Text}},
                             [](game::GameManager& g, const rt::Json& j) { g.Configure(j); });
    // The click handlers are registered under text names, which stay as they are if a method is
    // renamed.
    t.addOperation<game::GameManager>("GameManager", "OnClickHintButton",
                                      &game::GameManager::OnClickHintButton);
    t.addOperation<game::GameManager>("GameManager", "OnClickLeftButton",
                                      &game::GameManager::OnClickLeftButton);
    t.addOperation<game::GameManager>("GameManager", "OnClickRightButton",
                                      &game::GameManager::OnClickRightButton);
    t.addOperation<game::GameManager>("GameManager", "OnClickDownButton",
                                      &game::GameManager::OnClickDownButton);
    t.addOperation<game::GameManager>("GameManager", "HideTapText",
                                      &game::GameManager::HideTapText);
});
