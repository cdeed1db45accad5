/*
 * Removes the bracket in two steps: the spanner swaps Plate1 for Plate2, and a tap on Plate2 takes
 * it off. Each step sets a flag, then redraws from the flags.
 */
#include "content/DetailPlateController.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailPlateController::RegisterOwnTaps() {
    OnClick("Plate1", [this] { UseItemSpanner(); });
    OnClick("Plate2", [this] { PlateRemove(); });
}

void DetailPlateController::UseItemSpanner() {
    if (!Consume(Item::kSpanner)) return Text("UseItemSpannerBefore");
    SetFlag("UseItemSpanner");
    Se("driver");
    ChangeImagesByFlag();
}

void DetailPlateController::PlateRemove() {
    SetFlag("PlateRemove");
    Text("PlateRemove");
    ChangeImagesByFlag();
}

void DetailPlateController::ChangeImagesByFlag() {
    if (Flag("UseItemSpanner")) {
        SetShown("Plate2", true);
        SetShown("Plate1", false);
    }
    // Must follow the spanner block: with both flags set, that block shows Plate2 and this line
    // hides it again.
    if (Flag("PlateRemove")) SetShown("Plate2", false);
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailPlateController);
