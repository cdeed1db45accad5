/*
 * Opens the board in steps, each kept in a flag: the screwdriver removes the nail, a tap opens the
 * cover, and the object inside can be taken. ChangeImagesByFlag rebuilds the pictures from those
 * flags.
 */
#include "content/DetailPosterController.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailPosterController::RegisterOwnTaps() {
    OnClick("Nail", [this] {
        if (!Consume(Item::kScrewdriver)) return Text("UseItemDriverBefore");
        SetFlag("UseItemDriver");
        Se("Driver");
        ChangeImagesByFlag();
    });
    OnClick("CloseBase", [this] {
        // The cover ignores taps until the nail is out, so PosterOpen cannot be set first.
        if (!Flag("UseItemDriver")) return;
        SetFlag("PosterOpen");
        ChangeImagesByFlag();
    });
    OnClick("Hammer", [this] {
        if (!Give(Item::kRedCross1)) return;
        SetFlag("GetItemHammer");
        Text("GetItemCross1");
        ChangeImagesByFlag();
    });
}

void DetailPosterController::ChangeImagesByFlag() {
    if (Flag("UseItemDriver")) SetShown("Nail", false);
    if (Flag("PosterOpen")) {
        SetShown("OpenBase", true);
        SetShown("CloseBase", false);
    }
    if (Flag("GetItemHammer")) SetShown("Hammer", false);
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailPosterController);
