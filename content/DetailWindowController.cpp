/*
 * Offers two items through one shared handler; the flags it sets decide which pictures show.
 */
#include "content/DetailWindowController.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailWindowController::RegisterOwnTaps() {
    OnClick("Plant1", [this] { Take(Item::kLongHand, "GetItemClockNeedleLong"); });
    OnClick("Bar", [this] { Take(Item::kNailPuller, "GetItemBar"); });
}

// The flag name doubles as the text key, so each one needs a text of the same name. A failed Give
// changes nothing.
void DetailWindowController::Take(int item, const char* flag) {
    if (!Give(item)) return;
    SetFlag(flag);
    Text(flag);
    ChangeImagesByFlag();
}

void DetailWindowController::ChangeImagesByFlag() {
    if (Flag("GetItemClockNeedleLong")) {
        SetShown("Plant2", true);
        SetShown("Plant1", false);
    }
    if (Flag("GetItemBar")) SetShown("Bar", false);
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailWindowController);
