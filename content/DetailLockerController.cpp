#include "content/DetailLockerController.h"

namespace game {

namespace {
constexpr int kScissors = 3;
}

void DetailLockerController::RegisterOwnTaps() {
    OnClick("MedicineBoxKeyQuest", [this] { Open("MedicineBoxKeyQuest"); });
    OnClick("MedicineBoxKeyOpen", [this] { Open("MedicineBox"); });
    OnClick("Scissors", [this] {
        if (!Give(kScissors)) return;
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
