#include "content/DetailMedicineShelfController.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailMedicineShelfController::RegisterOwnTaps() {
    OnClick("Button", [this] { Take(Item::kNumberedButton, "GetItemButtonTel"); });
    OnClick("Photo", [this] { Take(Item::kXray, "GetItemPhoto"); });
    OnClick("Scissors", [this] { Take(Item::kThreadScissors, "GetItemScissors2"); });
}

// The flag, the line and the object's name go together: the flag is also the line's id.
void DetailMedicineShelfController::Take(int item, const char* flag) {
    if (!Give(item)) return;
    SetFlag(flag);
    Text(flag);
    ChangeImagesByFlag();
}

void DetailMedicineShelfController::ChangeImagesByFlag() {
    if (Flag("GetItemButtonTel")) SetShown("Button", false);
    if (Flag("GetItemPhoto")) SetShown("Photo", false);
    if (Flag("GetItemScissors2")) SetShown("Scissors", false);
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailMedicineShelfController);
