/*
 * Controls the dark passage, where the flashlight reveals the breaker and the SwitchChange flag
 * brings light and lets the doors respond.
 */
#include "content/Room4Controller.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void Room4Controller::RegisterTaps() {
    OnClick("DoorLeft", [this] {
        // Until the switch is changed both doors ignore taps without any text.
        if (!Flag("SwitchChange")) return;
        GoToRoom(6);
        Se("door_open");
    });
    OnClick("Breaker2", [this] { Open("Breaker"); });
    OnClick("DoorRight", [this] {
        if (!Flag("SwitchChange")) return;
        // Without the key's flag the tap leads to the knob's detail view instead of room 9.
        if (!Flag("UseItemDoctorOfficeKey")) return Open("DoorKnob");
        GoToRoom(9);
        Se("door_open");
    });
    OnClick("Darkness", [this] {
        if (!Consume(Item::kFlashlight)) return Text("UseItemHandLightBefore");
        SetFlag("UseItemHandLight");
        Se("switch");
        ChangeImagesByFlag();
    });
}

void Room4Controller::ChangeImagesByFlag() {
    if (Flag("UseItemHandLight")) SetShown("Breaker2", true);
    // Comes second because UseItemHandLight may still be set: Breaker2 is shown above and hidden
    // again here.
    if (Flag("SwitchChange")) {
        SetShown("Darkness", false);
        SetShown("Breaker2", false);
    }
}

}  // namespace game

MW_REGISTER_VIEW(game::Room4Controller);
