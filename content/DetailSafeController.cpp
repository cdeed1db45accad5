/*
 * Opens a safe with a key item instead of a puzzle, then gives out the pliers; each step is
 * recorded in a flag from which ChangeImagesByFlag sets the doors and the item.
 */
#include "content/DetailSafeController.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailSafeController::RegisterTaps() {
    RegisterCloseButton();
    OnClick("DoorClose", [this] {
        // Without the key only a text appears: no flag changes and the door stays shut.
        if (!Consume(Item::kKey)) return Text("UseItemSafeKeyBefore");
        SetFlag("UseItemSafeKey");
        Text("UseItemSafeKey");
        ChangeImagesByFlag();
    });
    OnClick("Pliers", [this] {
        if (!Give(Item::kPliers)) return;
        SetFlag("GetItemPliers");
        Text("GetItemPliers");
        ChangeImagesByFlag();
    });
}

void DetailSafeController::ChangeImagesByFlag() {
    if (Flag("UseItemSafeKey")) {
        SetShown("DoorOpen", true);
        SetShown("DoorClose", false);
    }
    if (Flag("GetItemPliers")) SetShown("Pliers", false);
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailSafeController);
