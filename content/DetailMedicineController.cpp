/*
 * A tap on either sheet flips the MedicineChange flag, and ChangeImagesByFlag shows exactly one
 * sheet from it: Sheet2 when set, Sheet1 otherwise.
 */
#include "content/DetailMedicineController.h"

#include "core/Registration.h"

namespace game {

void DetailMedicineController::RegisterOwnTaps() {
    OnClick(
        "Sheet1", [this] { MedicineChange(); }, true);
    OnClick(
        "Sheet2", [this] { MedicineChange(); }, true);
}

// Both sheets share this toggle, so a second tap undoes the first.
void DetailMedicineController::MedicineChange() {
    SetFlag("MedicineChange", !Flag("MedicineChange"));
    ChangeImagesByFlag();
}

void DetailMedicineController::ChangeImagesByFlag() {
    const bool turned = Flag("MedicineChange");
    SetShown("Sheet1", !turned);
    SetShown("Sheet2", turned);
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailMedicineController);
