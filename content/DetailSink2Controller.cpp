#include "content/DetailSink2Controller.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailSink2Controller::RegisterOwnTaps() {
    OnClick("Base", [this] { UseItemBlood(); });
    OnClick("Cross", [this] { GetItemCross2(); });
}

// Any other item, or none, leaves the basin as it is, without a word.
void DetailSink2Controller::UseItemBlood() {
    if (!Consume(Item::kBloodBag)) return;
    SetFlag("UseItemBlood");
    Se("drop_item");
    ChangeImagesByFlag();
}

void DetailSink2Controller::GetItemCross2() {
    if (!Give(Item::kRedCross2)) return;
    SetFlag("GetItemCross2");
    Text("GetItemCross2");
    ChangeImagesByFlag();
}

void DetailSink2Controller::ChangeImagesByFlag() {
    // The cross is a child of the blood: it can only be reached once the blood shows.
    if (Flag("UseItemBlood")) SetShown("Blood", true);
    if (Flag("GetItemCross2")) SetShown("Cross", false);
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailSink2Controller);
