/*
 * Activates a view and carries out the effects its handlers ask for. OnActiveLayout fills the
 * class's object table and finds the game manager before any tap target is registered, since the
 * helpers depend on both. Object helpers look up their target through Obj, while texts, details
 * and items go through the manager. Flags, the selected item, the room number and the animation
 * lock are shared by the views in UserData.
 */
#include "content/ViewController.h"

#include "core/ClickEvent.h"
#include "core/ObjectController.h"
#include "core/Sound.h"
#include "core/UserData.h"
#include "game/GameManager.h"
#include "runtime/Engine.h"

namespace game {

rt::Routine ViewController::OnActiveLayout() {
    BeforeActivation();
    UserData::isDetail = !IsRoom();
    ObjectController::GetAllGameObject(object());
    Table() = ObjectController::ObjectGO;
    if (FreshRegistry()) ObjectController::HideDictionary();
    // Has to come before ArrowCode, which asks the manager for a room's arrows and gives an empty
    // code without one.
    gameManager = GameManager::Find(engine());
    if (gameManager) gameManager->SetArrow(ArrowCode());
    RegisterTaps();
    // Runs before the refresh so that flags changed here already count in it; Room 3, for example,
    // clears CushionMove at this point.
    OnActivation();
    if (RefreshOnActivation()) ChangeImagesByFlag();
    // Nothing above suspends, so taps, start-up and refresh are all finished before the routine
    // waits for a frame.
    co_await rt::nextFrame();
}

void ViewController::onDisable() {
    // A sequence cut off by a rebuild of the view must not leave the arrows and the bag dead.
    if (ownsAnimation_) {
        UserData::isAnimation = false;
        ownsAnimation_ = false;
    }
}

std::string ViewController::ArrowCode() const {
    return IsRoom() && gameManager ? gameManager->RoomArrow(UserData::nowRoomNumber) : "";
}

// A missing table or name gives null and, if there is an engine, a warning. The helpers here test
// for null, so a misspelt name skips that one effect and the rest of the handler goes on.
rt::Object* ViewController::Obj(const std::string& name) const {
    const auto& t = const_cast<ViewController*>(this)->Table();
    rt::Object* o = t ? t->get(name) : nullptr;
    if (!o) {
        if (rt::Engine* e = engine()) e->log().warn(object().name() + ": no object " + name);
    }
    return o;
}

void ViewController::OnClick(const std::string& name, std::function<void()> handler, bool chain) {
    if (rt::Object* o = Obj(name)) ClickEvent::SetOnClickEvent(*o, std::move(handler), chain, 0);
}

void ViewController::SetShown(const std::string& name, bool shown) const {
    if (rt::Object* o = Obj(name)) o->setActive(shown);
}

bool ViewController::Flag(const std::string& name) {
    return UserData::GetFlag(name);
}
void ViewController::SetFlag(const std::string& name, bool value) {
    UserData::SetFlag(name, value);
}
bool ViewController::Selected(int item) {
    return UserData::selectedItem == item;
}

void ViewController::Text(const std::string& id) const {
    if (gameManager) gameManager->ShowTapText(id);
}

void ViewController::Se(const std::string& name) {
    Sound::PlaySE(name, 1.0f);
}

void ViewController::Open(const std::string& detail) const {
    if (gameManager) gameManager->ShowDetail(detail);
}

void ViewController::Close() const {
    if (gameManager) gameManager->HideDetail();
}

void ViewController::CloseWithSound() const {
    Close();
    Se("pyoko");
}

void ViewController::RegisterCloseButton() {
    OnClick("ButtonBatsu", [this] { CloseWithSound(); });
}

void ViewController::GoToRoom(int n) const {
    // The room table is the map of the hospital: a door it does not list is a slip in a view.
    if (gameManager && !gameManager->roomSetting.Leads(UserData::nowRoomNumber, n))
        engine()->log().warn("room " + std::to_string(UserData::nowRoomNumber) +
                             " has no way to room " + std::to_string(n) + " in data/rooms.tsv");
    // The warning above does not stop the move. The number is set before ChangeRoom because
    // ArrowCode reads it when a room is activated.
    UserData::nowRoomNumber = n;
    if (gameManager) gameManager->ChangeRoom(n);
}

bool ViewController::Consume(int item) const {
    // The selection is tested first, so a tap with the wrong item spends nothing and the caller
    // can show its own text.
    if (!Selected(item) || !gameManager) return false;
    gameManager->UseItem(false);
    return true;
}

bool ViewController::Give(int item) const {
    return gameManager && gameManager->GetItem(item, true);
}

void ViewController::SetAnimation(bool on) {
    UserData::isAnimation = on;
    // Remembers who holds the shared lock, which onDisable needs; passing false drops the lock and
    // the ownership together.
    ownsAnimation_ = on;
}

void ViewController::Fade(const std::string& name, float alpha, float seconds, float delay) const {
    if (rt::Object* o = Obj(name)) engine()->tweens().fade(*o, alpha, seconds).setDelay(delay);
}

void ViewController::Move(const std::string& name, float x, float y, float seconds) const {
    if (rt::Object* o = Obj(name)) engine()->tweens().move(*o, {x, y}, seconds);
}

void ViewController::Place(const std::string& name, float x, float y) const {
    // Sets the position at once, without the tween that Move uses.
    if (rt::Object* o = Obj(name)) {
        o->transform().position.x = x;
        o->transform().position.y = y;
    }
}

void ViewController::After(double seconds, std::function<void()> fn) {
    invoke(std::move(fn), seconds);
}

}  // namespace game
