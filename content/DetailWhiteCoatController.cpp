#include "content/DetailWhiteCoatController.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailWhiteCoatController::RegisterOwnTaps() {
    OnClick("Yarn", [this] { UseItemScissors2(); });
    OnClick("PocketCollider", [this] { GetItemButtonGreen(); });
}

void DetailWhiteCoatController::UseItemScissors2() {
    if (!Consume(Item::kThreadScissors)) {
        // The cutter is the near miss: it gets a line of its own.
        Text(Selected(Item::kCutter) ? "UseItemKnife_Coat" : "UseItemScissors2Before");
        return;
    }
    SetFlag("UseItemScissors2");
    Text("UseItemScissors2");
    ChangeImagesByFlag();
}

void DetailWhiteCoatController::GetItemButtonGreen() {
    if (Flag("GetItemButtonGreen")) return Text("GetItemButtonGreenAfter");
    if (!Give(Item::kGreenButton)) return;
    SetFlag("GetItemButtonGreen");
    Text("GetItemButtonGreen");
    ChangeImagesByFlag();
}

void DetailWhiteCoatController::ChangeImagesByFlag() {
    if (Flag("UseItemScissors2")) {
        SetShown("PocketCollider", true);
        SetShown("PocketOpen", true);
        SetShown("Yarn", false);
    }
    // The button shows in the open pocket until it is taken; the pocket stays tappable.
    if (Flag("UseItemScissors2")) SetShown("ButtonGreen", true);
    if (Flag("GetItemButtonGreen")) SetShown("ButtonGreen", false);
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailWhiteCoatController);
