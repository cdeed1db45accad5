#include "content/DetailSinkShelfController.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailSinkShelfController::RegisterOwnTaps() {
    OnClick("DoorLeftHandle1",
            [this] { UseItemCross("UseItemCross1_Left", "UseItemCross1_Right"); });
    OnClick("DoorRightHandle1",
            [this] { UseItemCross("UseItemCross1_Right", "UseItemCross1_Left"); });
    OnClick("DoorLeftClose", [this] { Door(); });
    OnClick("DoorRightClose", [this] { Door(); });
    OnClick("Code", [this] { GetItemCode(); });
}

void DetailSinkShelfController::UseItemCross(const char* side, const char* other) {
    // Either cross fits either handle; anything else does nothing and stays in the bag.
    if (!Consume(Item::kRedCross1) && !Consume(Item::kRedCross2)) return;
    if (Flag(other)) {
        SetFlag("KeyOpen");
        Text("KeyOpen");
    } else {
        Text("UseItemCross");
        SetFlag(side);
    }
    ChangeImagesByFlag();
}

// Shut and silent until both crosses are in.
void DetailSinkShelfController::Door() {
    if (!Flag("KeyOpen")) return;
    SetFlag("SinkDoorOpen");
    Se("small_door");
    ChangeImagesByFlag();
}

void DetailSinkShelfController::GetItemCode() {
    if (!Give(Item::kCord)) return;
    SetFlag("GetItemCode");
    Text("GetItemCode");
    ChangeImagesByFlag();
}

void DetailSinkShelfController::ChangeImagesByFlag() {
    // The handles are children of the doors: they go with the doors when these open.
    if (Flag("UseItemCross1_Left")) {
        SetShown("DoorLeftHandle2", true);
        SetShown("DoorLeftHandle1", false);
    }
    if (Flag("UseItemCross1_Right")) {
        SetShown("DoorRightHandle2", true);
        SetShown("DoorRightHandle1", false);
    }
    if (Flag("KeyOpen")) {
        for (const char* n : {"DoorLeftHandle2", "DoorRightHandle2"}) SetShown(n, true);
        for (const char* n : {"DoorLeftHandle1", "DoorRightHandle1"}) SetShown(n, false);
    }
    if (Flag("SinkDoorOpen")) {
        SetShown("Code", true);
        // The doors swung out, drawn at the sides of the cupboard.
        for (const char* n : {"DoorLeftOpen", "DoorRightOpen"}) SetShown(n, true);
        for (const char* n : {"DoorLeftClose", "DoorRightClose"}) SetShown(n, false);
    }
    if (Flag("GetItemCode")) SetShown("Code", false);
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailSinkShelfController);
