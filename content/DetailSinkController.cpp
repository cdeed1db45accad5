#include "content/DetailSinkController.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailSinkController::RegisterOwnTaps() {
    OnClick("Shine", [this] {
        // Tweezers already spent on it: the syringe is still owed, not a second pair.
        if (Flag("UseItemTweezers")) return GetItemSyringe();
        // Using the tweezers frees their slot, so the syringe always fits.
        if (!Consume(Item::kTweezers)) return Text("UseItemTweezersBefore");
        SetFlag("UseItemTweezers");
        GetItemSyringe();
    });
    OnClick("Base", [this] {
        if (Selected(Item::kBloodBag)) Text("UseItemBloodOtherSink");
    });
}

void DetailSinkController::GetItemSyringe() {
    if (!Give(Item::kSyringe)) return;
    SetFlag("GetItemSyringe");
    Text("GetItemSyringe");
    ChangeImagesByFlag();
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailSinkController);
