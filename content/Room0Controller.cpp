#include "content/Room0Controller.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void Room0Controller::RegisterTaps() {
    OnClick("GodShelf", [this] { GodShelf(); });
    OnClick("DoorOpen", [this] { GgameClear(); });
    OnClick("DoorClose", [this] { DoorClose(); });
    OnClick("Ofuda", [this] { Text("OnClickOfuda"); });
    OnClick("WhiteCat", [this] { Text("OnClickWhiteCatR0"); });
}

void Room0Controller::GodShelf() {
    if (Flag("UseItemLadder")) return Open("GodShelf");
    UseItemLadder();
}

void Room0Controller::UseItemLadder() {
    // Setting the ladder up is the whole tap: the shelf opens on the next one.
    if (!Consume(Item::kLadder)) return Text("UseItemLadderBefore");
    SetFlag("UseItemLadder");
    ChangeImagesByFlag();
}

void Room0Controller::GgameClear() {
    // The open door is only shown once the puzzle is solved, so nothing else is checked here.
    SetFlag("GameClear");
    ChangeScene("MangaScene");
}

void Room0Controller::DoorClose() {
    Text(Flag("GetItemLiquor") ? "GetItemLiquorAfter" : "GetItemLiquorBefore");
}

void Room0Controller::ChangeImagesByFlag() {
    if (Flag("UseItemLadder")) SetShown("Ladder", true);
    if (Flag("GodShelfQuestClear")) {
        SetShown("DoorOpen", true);
        SetShown("DoorClose", false);
    }
    if (Flag("GetItemLiquor")) SetShown("WhiteCat", true);
}

}  // namespace game

MW_REGISTER_VIEW(game::Room0Controller);
