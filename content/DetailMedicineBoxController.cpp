#include "content/DetailMedicineBoxController.h"

namespace game {

namespace {
constexpr int kBattery = 4;
}

void DetailMedicineBoxController::RegisterOwnTaps() {
    OnClick("Battery", [this] {
        if (!Give(kBattery)) return;
        SetFlag("GetItemBattery");
        Text("GetItemBattery");
        ChangeImagesByFlag();
    });
}

void DetailMedicineBoxController::ChangeImagesByFlag() {
    if (Flag("GetItemBattery")) SetShown("Battery", false);
}

}  // namespace game
