/*
 * Runs two doors through the same steps: fit a handle, open the door, take what lies behind it.
 * Each successful step sets a flag and then calls ChangeImagesByFlag, which works out the pictures
 * from the flags alone.
 */
#include "content/DetailCupboardController.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailCupboardController::RegisterOwnTaps() {
    OnClick("DoorHandleLeft1", [this] { UseItemHandle(Item::kRedHandle, "UseItemHandleRed"); });
    OnClick("DoorCloseLeft", [this] { DoorOpen("UseItemHandleRed", "DoorLeftOpen"); });
    OnClick("Gloves", [this] { Take(Item::kGloves, "GetItemGloves"); });
    OnClick("DoorHandleRight1", [this] { UseItemHandle(Item::kBlueHandle, "UseItemHandleBlue"); });
    OnClick("DoorCloseRight", [this] { DoorOpen("UseItemHandleBlue", "DoorRightOpen"); });
    OnClick("Key", [this] { Take(Item::kOfficeKey, "GetItemDoctorOfficeKey"); });
}

void DetailCupboardController::OnActivation() {
    // Only the door flags are cleared, so a fitted handle or a taken item stays recorded across
    // openings.
    SetFlag("DoorLeftOpen", false);
    SetFlag("DoorRightOpen", false);
}

void DetailCupboardController::UseItemHandle(int item, const char* flag) {
    // When the handle cannot be consumed, only the text appears and no flag or picture changes.
    if (!Consume(item)) return Text("UseItemHandleBefore");
    SetFlag(flag);
    Se("mono_in");
    ChangeImagesByFlag();
}

void DetailCupboardController::DoorOpen(const char* handleFlag, const char* flag) {
    // A door without its handle ignores taps.
    if (!Flag(handleFlag)) return;
    SetFlag(flag);
    Se("small_door");
    ChangeImagesByFlag();
}

void DetailCupboardController::Take(int item, const char* flag) {
    // A failed Give leaves the flag unset, so the item stays in view and can be tapped again.
    if (!Give(item)) return;
    SetFlag(flag);
    // The flag's name doubles as the text key: the gloves use GetItemGloves for both.
    Text(flag);
    ChangeImagesByFlag();
}

void DetailCupboardController::ChangeImagesByFlag() {
    // The branches only move forward: a cleared flag skips its branch and does not restore the
    // earlier picture.
    if (Flag("UseItemHandleRed")) {
        SetShown("DoorHandleLeft2", true);
        SetShown("DoorHandleLeft1", false);
    }
    if (Flag("DoorLeftOpen")) {
        SetShown("DoorOpenLeft", true);
        SetShown("DoorCloseLeft", false);
    }
    if (Flag("GetItemGloves")) SetShown("Gloves", false);
    if (Flag("UseItemHandleBlue")) {
        SetShown("DoorHandleRight2", true);
        SetShown("DoorHandleRight1", false);
    }
    if (Flag("DoorRightOpen")) {
        SetShown("DoorOpenRight", true);
        SetShown("DoorCloseRight", false);
    }
    if (Flag("GetItemDoctorOfficeKey")) SetShown("Key", false);
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailCupboardController);
