/*
 * Gives the scissors and leads to the padlock puzzle or, once that is solved, to the open box;
 * MedicineBoxKeyQuestClear decides which of the two objects is shown.
 */
#include "content/DetailLockerController.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailLockerController::RegisterOwnTaps() {
    OnClick("MedicineBoxKeyQuest", [this] { Open("MedicineBoxKeyQuest"); });
    OnClick("MedicineBoxKeyOpen", [this] { Open("MedicineBox"); });
    OnClick("Scissors", [this] {
        // A failed Give sets no flag, so the scissors stay for another try.
        if (!Give(Item::kScissors)) return;
        SetFlag("GetItemScissors");
        Text("GetItemScissors");
        ChangeImagesByFlag();
    });
}

void DetailLockerController::ChangeImagesByFlag() {
    if (Flag("GetItemScissors")) SetShown("Scissors", false);
    if (Flag("MedicineBoxKeyQuestClear")) {
        SetShown("MedicineBoxKeyOpen", true);
        SetShown("MedicineBoxKeyQuest", false);
    }
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailLockerController);
