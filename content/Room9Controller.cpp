#include "content/Room9Controller.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void Room9Controller::RegisterTaps() {
    OnClick("ShelfDoorBreak", [this] { Open("MedicineShelf"); });
    OnClick("SinkCollider", [this] { Open("Sink2"); });
    OnClick("Sink", [this] { Open("SinkShelf"); });
    OnClick("ShelfDoorClose", [this] { UseItemKnife(); });
}

void Room9Controller::UseItemKnife() {
    if (!Consume(Item::kCutter)) return Text("UseItemKnifeBefore");
    SetFlag("UseItemKnife");
    Se("cutting_cushion");
    ChangeImagesByFlag();
}

void Room9Controller::ChangeImagesByFlag() {
    if (Flag("UseItemKnife")) {
        SetShown("ShelfDoorBreak", true);
        SetShown("ShelfDoorClose", false);
    }
    // The crosses sit on the closed doors (their children), so open doors take them along.
    if (Flag("UseItemCross1_Left")) {
        SetShown("CrossLeft2", true);
        SetShown("CrossLeft1", false);
    }
    if (Flag("UseItemCross1_Right")) {
        SetShown("CrossRight2", true);
        SetShown("CrossRight1", false);
    }
    // The second cross sets only the lock's flag, never its own side's: both show filled.
    if (Flag("KeyOpen")) {
        for (const char* n : {"CrossLeft2", "CrossRight2"}) SetShown(n, true);
        for (const char* n : {"CrossLeft1", "CrossRight1"}) SetShown(n, false);
    }
    if (Flag("SinkDoorOpen")) {
        for (const char* n : {"DoorOpenLeft", "DoorOpenRight"}) SetShown(n, true);
        for (const char* n : {"DoorCloseLeft", "DoorCloseRight"}) SetShown(n, false);
    }
    if (Flag("GetItemCode")) SetShown("Code", false);
}

}  // namespace game

MW_REGISTER_VIEW(game::Room9Controller);
