#include "content/DetailWaterTankController.h"

namespace game {

namespace {
constexpr int kGloves = 9;
constexpr int kNailPuller = 10;
constexpr int kTweezers = 11;
}  // namespace

void DetailWaterTankController::RegisterTaps() {
    RegisterCloseButton();
    OnClick("Nail", [this] {
        if (!Consume(kNailPuller)) return Text("UseItemBarBefore");
        SetFlag("UseItemBar");
        Se("board");
        ChangeImagesByFlag();
    });
    OnClick("Close", [this] {
        SetFlag("WaterTankOpen");
        ChangeImagesByFlag();
    });
    OnClick("Open", [this] {
        // Using the gloves frees their slot, so the tweezers always fit.
        if (!Consume(kGloves)) return Text("UseItemGlovesBefore");
        SetFlag("UseItemGloves");
        GetItemTweezers();
    });
}

void DetailWaterTankController::GetItemTweezers() {
    if (!Give(kTweezers)) return;
    SetFlag("GetItemTweezers");
    Text("GetItemTweezers");
    ChangeImagesByFlag();
}

void DetailWaterTankController::ChangeImagesByFlag() {
    if (Flag("UseItemBar")) SetShown("Nail", false);
    if (Flag("WaterTankOpen")) {
        SetShown("Open", true);
        SetShown("Close", false);
    }
    // The tweezers are drawn in the open tank until they are taken.
    if (Flag("GetItemTweezers")) {
        if (rt::Object* t = roomGO->get("Tweezers")) t->setActive(false);
    }
}

}  // namespace game
