#include "content/Room10Controller.h"

#include "core/Registration.h"
#include "core/UserData.h"
#include "game/Items.h"
#include "runtime/Engine.h"

namespace game {

void Room10Controller::OnRoomClick(const std::string& name, std::function<void()> handler) {
    OnClick(name, [handler = std::move(handler)] {
        if (!UserData::isAnimation) handler();
    });
}

void Room10Controller::RegisterTaps() {
    OnRoomClick("Door", [this] {
        if (!Flag("BookShelfMove")) return;
        GoToRoom(11);
        Se("door_open");
    });
    OnRoomClick("ButtonCollider", [this] { Open("BookShelf"); });
    OnRoomClick("Note", [this] { Open("Note"); });
    OnRoomClick("PlateCollider", [this] { Open("Plate"); });
    OnRoomClick("Ladder", [this] { GetItemLadder(); });
    OnRoomClick("WhiteCat", [this] {
        Text(Flag("BookShelfMove") ? "OnClickWhiteCatR10After" : "OnClickWhiteCatR10Before");
    });
    // A prop with a line of its own; registered here so that it, too, waits for the slide.
    OnRoomClick("DiplomaCollider", [this] { Text("OnClickDiplomaR10"); });
    OnRoomClick("LampCollider", [this] { Text("OnClickLampR10"); });
    OnRoomClick("PictureCollider", [this] { Text("OnClickPictureR10"); });
    OnRoomClick("PlantCollider", [this] { Text("OnClickPlantR10"); });
}

void Room10Controller::OnActivation() {
    if (Flag("ButtonPush") && !Flag("BookShelfMove")) BookShelfMove();
}

void Room10Controller::GetItemLadder() {
    if (!Give(Item::kLadder)) return;
    SetFlag("GetItemLadder");
    Text("GetItemLadder");
    ChangeImagesByFlag();
}

void Room10Controller::BookShelfMove() {
    // The lock and the flag's delayed call both belong to this view: a view that goes away
    // before the end releases the lock and leaves the flag unset, so the slide plays again.
    SetAnimation(true);
    if (rt::Object* shelf = Obj("BookShelf"))
        engine()->tweens().move(*shelf, {kShelfMovedX, kShelfMovedY}, 1.5f).setDelay(0.5f);
    Text("BookShelfMove");
    After(2.2, [this] { SetMoveFlag(); });
}

void Room10Controller::SetMoveFlag() {
    // No refresh: the shelf already stands where the flag puts it.
    SetAnimation(false);
    SetFlag("BookShelfMove");
    HideCoveredProps();
}

void Room10Controller::HideCoveredProps() {
    // The moved shelf stands in front of the picture and the plant: a tap there is the shelf's.
    SetShown("PictureCollider", false);
    SetShown("PlantCollider", false);
}

void Room10Controller::ChangeImagesByFlag() {
    if (Flag("UseItemSpanner")) {
        SetShown("Plate2", true);
        SetShown("Plate1", false);
    }
    if (Flag("PlateRemove")) SetShown("Plate2", false);
    if (Flag("BookShelfMove")) {
        Place("BookShelf", kShelfMovedX, kShelfMovedY);
        HideCoveredProps();
    }
    if (Flag("GetItemLadder")) SetShown("Ladder", false);
}

}  // namespace game

MW_REGISTER_VIEW(game::Room10Controller);
