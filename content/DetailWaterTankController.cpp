#include "content/DetailWaterTankController.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailWaterTankController::RegisterTaps() {
    RegisterCloseButton();
    OnClick("Nail", [this] {
        if (!Consume(Item::kNailPuller)) return Text("UseItemBarBefore");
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
        if (!Consume(Item::kGloves)) return Text("UseItemGlovesBefore");
        SetFlag("UseItemGloves");
        GetItemTweezers();
    });
}

void DetailWaterTankController::GetItemTweezers() {
    if (!Give(Item::kTweezers)) return;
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

MW_REGISTER_VIEW(game::DetailWaterTankController);
