/*
 * Leads from a telephone to the DialQuest view until TelQuestClear is set, after which the red
 * button shows and can be taken. Solving is only read from the flag here, while taking the button
 * is recorded here.
 */
#include "content/DetailTelController.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailTelController::RegisterTaps() {
    RegisterCloseButton();
    OnClick("DialCollider", [this] {
        if (!Flag("TelQuestClear")) Open("DialQuest");
    });
    OnClick("Button", [this] { GetItemButtonRed(); });
}

void DetailTelController::OnActivation() {
    // The red button rolls into the return slot: heard once, on the first look after solving.
    if (Flag("TelQuestClear") && !Flag("TelQuestClearFirst")) {
        SetFlag("TelQuestClearFirst");
        Se("stone-rolls");
    }
}

void DetailTelController::ChangeImagesByFlag() {
    if (Flag("UseItemButtonTel")) {
        SetShown("Dial2", true);
        SetShown("Dial1", false);
    }
    if (Flag("TelQuestClear")) SetShown("Button", true);
    // Must follow the TelQuestClear line: with both flags set the button is shown, then hidden, so
    // a taken one does not come back.
    if (Flag("GetItemButtonRed")) SetShown("Button", false);
}

void DetailTelController::GetItemButtonRed() {
    if (!Give(Item::kRedButton)) return;
    SetFlag("GetItemButtonRed");
    Text("GetItemButtonRed");
    ChangeImagesByFlag();
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailTelController);
