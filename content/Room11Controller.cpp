#include "content/Room11Controller.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void Room11Controller::RegisterTaps() {
    OnClick("Safe", [this] { Open("Safe2"); });
    OnClick("Tray", [this] { Open("Tray"); });
    OnClick("Pillow", [this] { PillowMove(); });
    OnClick("Memo", [this] { GetItemMemoStar(); });
    OnClick("Blood", [this] { GetItemBlood(); });
}

void Room11Controller::OnActivation() {
    // The hint scene moves on once the room has been seen.
    if (!Flag("VisitRoom11")) SetFlag("VisitRoom11");
    // The pillow lies back on the paper every time the room is shown.
    SetFlag("PillowMove", false);
}

void Room11Controller::PillowMove() {
    SetFlag("PillowMove");
    Move("Pillow", 0, 100, 0.5f);
}

void Room11Controller::GetItemMemoStar() {
    if (!Give(Item::kStarPaper)) return;
    SetFlag("GetItemMemoStar");
    Text("GetItemMemoStar");
    ChangeImagesByFlag();
}

void Room11Controller::GetItemBlood() {
    if (!Give(Item::kBloodBag)) return;
    SetFlag("GetItemBlood");
    Text("GetItemBlood");
    ChangeImagesByFlag();
}

void Room11Controller::ChangeImagesByFlag() {
    if (Flag("GetItemMemoStar")) SetShown("Memo", false);
    if (Flag("GetItemBlood")) SetShown("Blood", false);
    // The safe stands open once its dials are right, and empty once the sake is taken.
    if (Flag("SafeQuestClear")) {
        SetShown("SafeOpen", !Flag("GetItemLiquor"));
        SetShown("SafeEmpty", Flag("GetItemLiquor"));
        SetShown("SafeClose", false);
    }
}

}  // namespace game

MW_REGISTER_VIEW(game::Room11Controller);
