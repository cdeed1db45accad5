/*
 * The tap that consumes the key unlocks the door and stops there; later taps leave through it to
 * room 9.
 */
#include "content/DetailDoorKnobController.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailDoorKnobController::RegisterOwnTaps() {
    OnClick("DoorKnob", [this] {
        if (!Flag("UseItemDoctorOfficeKey")) {
            if (!Consume(Item::kOfficeKey)) return Text("UseItemDoctorOfficeKeyBefore");
            SetFlag("UseItemDoctorOfficeKey");
            Text("UseItemDoctorOfficeKey");
            return;
        }
        // The unlock is saved in the flag, so reopening this view never asks for the key again.
        Close();
        GoToRoom(9);
        Se("door_open");
    });
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailDoorKnobController);
