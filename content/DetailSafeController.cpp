#include "content/DetailSafeController.h"

namespace game {

namespace {
constexpr int kKey = 1;
constexpr int kPliers = 2;
}  // namespace

void DetailSafeController::RegisterTaps() {
    RegisterCloseButton();
    OnClick("DoorClose", [this] {
        if (!Consume(kKey)) return Text("UseItemSafeKeyBefore");
        SetFlag("UseItemSafeKey");
        Text("UseItemSafeKey");
        ChangeImagesByFlag();
    });
    OnClick("Pliers", [this] {
        if (!Give(kPliers)) return;
        SetFlag("GetItemPliers");
        Text("GetItemPliers");
        ChangeImagesByFlag();
    });
}

void DetailSafeController::ChangeImagesByFlag() {
    if (Flag("UseItemSafeKey")) {
        SetShown("DoorOpen", true);
        SetShown("DoorClose", false);
    }
    if (Flag("GetItemPliers")) SetShown("Pliers", false);
}

}  // namespace game
