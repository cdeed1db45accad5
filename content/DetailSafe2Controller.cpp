/*
 * Shows a safe shut or open according to SafeQuestClear, which is only read here, and hands out
 * one item whose flag then keeps it hidden.
 */
#include "content/DetailSafe2Controller.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailSafe2Controller::RegisterOwnTaps() {
    OnClick("DoorClose", [this] { Open("Safe2Quest"); });
    OnClick("Medicine", [this] { GetItemLiquor(); });
}

void DetailSafe2Controller::GetItemLiquor() {
    // When Give fails no flag is set, so Medicine stays and can be tapped again.
    if (!Give(Item::kSake)) return;
    SetFlag("GetItemLiquor");
    Text("GetItemLiquor");
    ChangeImagesByFlag();
}

void DetailSafe2Controller::ChangeImagesByFlag() {
    if (Flag("SafeQuestClear")) {
        SetShown("DoorOpen", true);
        SetShown("DoorClose", false);
    }
    if (Flag("GetItemLiquor")) SetShown("Medicine", false);
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailSafe2Controller);
