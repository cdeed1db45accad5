#include "content/DetailDoorKnobController.h"

namespace game {

namespace {
constexpr int kOfficeKey = 14;
}

void DetailDoorKnobController::RegisterOwnTaps() {
    OnClick("DoorKnob", [this] {
        if (!Flag("UseItemDoctorOfficeKey")) {
            if (!Consume(kOfficeKey)) return Text("UseItemDoctorOfficeKeyBefore");
            SetFlag("UseItemDoctorOfficeKey");
            Text("UseItemDoctorOfficeKey");
            return;
        }
        Close();
        GoToRoom(9);
        Se("door_open");
    });
}

}  // namespace game
