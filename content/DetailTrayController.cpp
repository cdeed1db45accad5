/*
 * Gives out a single item on a tap and hides it by its flag.
 */
#include "content/DetailTrayController.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailTrayController::RegisterOwnTaps() {
    OnClick("Driver", [this] { GetItemDriver(); });
}

void DetailTrayController::GetItemDriver() {
    // A failed Give leaves the flag unset, so the driver stays and can be tapped again.
    if (!Give(Item::kScrewdriver)) return;
    SetFlag("GetItemDriver");
    Text("GetItemDriver");
    ChangeImagesByFlag();
}

void DetailTrayController::ChangeImagesByFlag() {
    if (Flag("GetItemDriver")) SetShown("Driver", false);
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailTrayController);
