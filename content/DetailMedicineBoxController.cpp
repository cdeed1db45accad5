/*
 * Gives the battery and records it in a flag, from which ChangeImagesByFlag hides it; a failed
 * Give sets nothing, so the battery stays on offer.
 */
#include "content/DetailMedicineBoxController.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailMedicineBoxController::RegisterOwnTaps() {
    OnClick("Battery", [this] {
        if (!Give(Item::kBattery)) return;
        SetFlag("GetItemBattery");
        Text("GetItemBattery");
        ChangeImagesByFlag();
    });
}

void DetailMedicineBoxController::ChangeImagesByFlag() {
    if (Flag("GetItemBattery")) SetShown("Battery", false);
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailMedicineBoxController);
