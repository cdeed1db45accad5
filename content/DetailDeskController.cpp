/*
 * Fits the missing button to the light: the item is consumed, the flag is set and the pictures
 * change to match. The paper's view opens whether or not the button is in place.
 */
#include "content/DetailDeskController.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailDeskController::RegisterOwnTaps() {
    OnClick("PaperCollider", [this] { Open("Paper"); });
    OnClick("Button1", [this] {
        // Without the button the empty switch spot says nothing at all.
        if (!Consume(Item::kButton)) return;
        SetFlag("UseItemButtonLight");
        Se("switch");
        ChangeImagesByFlag();
    });
}

void DetailDeskController::ChangeImagesByFlag() {
    // Button and paper swap their first picture for their second, while Shine is simply added.
    if (Flag("UseItemButtonLight")) {
        SetShown("Button2", true);
        SetShown("Paper2", true);
        SetShown("Shine", true);
        SetShown("Button1", false);
        SetShown("Paper1", false);
    }
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailDeskController);
