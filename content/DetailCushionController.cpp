/*
 * Cutting the cushion with the scissors brings out the memo, which a tap then opens in its own
 * view.
 */
#include "content/DetailCushionController.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailCushionController::RegisterOwnTaps() {
    OnClick("Memo", [this] { Open("Memo"); });
    OnClick("Cushion", [this] {
        // Tested before Consume, so tapping a cushion already cut neither uses an item nor shows
        // the text for missing scissors.
        if (Flag("UseItemScissors")) return;
        if (!Consume(Item::kScissors)) return Text("UseItemScissorsBefore");
        SetFlag("UseItemScissors");
        Text("UseItemScissors");
        ChangeImagesByFlag();
    });
}

void DetailCushionController::ChangeImagesByFlag() {
    if (Flag("UseItemScissors")) SetShown("Memo", true);
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailCushionController);
