#include "content/Room4Controller.h"

namespace game {

namespace {
constexpr int kFlashlight = 5;
}

void Room4Controller::RegisterTaps() {
    OnClick("DoorLeft", [this] {
        if (!Flag("SwitchChange")) return;
        GoToRoom(6);
        Se("door_open");
    });
    OnClick("Breaker2", [this] { Open("Breaker"); });
    OnClick("DoorRight", [this] {
        if (!Flag("SwitchChange")) return;
        if (!Flag("UseItemDoctorOfficeKey")) return Open("DoorKnob");
        GoToRoom(9);
        Se("door_open");
    });
    OnClick("Darkness", [this] {
        if (!Consume(kFlashlight)) return Text("UseItemHandLightBefore");
        SetFlag("UseItemHandLight");
        Se("switch");
        ChangeImagesByFlag();
    });
}

void Room4Controller::ChangeImagesByFlag() {
    if (Flag("UseItemHandLight")) SetShown("Breaker2", true);
    if (Flag("SwitchChange")) {
        SetShown("Darkness", false);
        SetShown("Breaker2", false);
    }
}

}  // namespace game
