/*
 * Opens the details of the sickroom's right wall and redraws its mirror and blue handle from the
 * flags.
 */
#include "content/Room7Controller.h"

#include "core/Registration.h"

namespace game {

void Room7Controller::RegisterTaps() {
    OnClick("LeftRack", [this] { Open("LeftRack"); });
    OnClick("MirrorBese", [this] { Open("Mirror"); });
    OnClick("RightRack", [this] { Open("RightRack"); });
    OnClick("Sink", [this] { Open("Sink"); });
    OnClick("WhiteCat", [this] { Text("OnClickWhiteCatR7"); });
}

void Room7Controller::ChangeImagesByFlag() {
    // Nothing is called while the flag is unset, so the mirror objects then keep whatever state
    // they already have.
    if (Flag("MirrorQuestClear")) {
        SetShown("MirrorOpen", true);
        SetShown("MirrorQuest2", true);
        SetShown("MirrorClose", false);
        SetShown("MirrorQuest1", false);
    }
    if (Flag("GetItemHandleBlue")) SetShown("HandleBlue", false);
}

}  // namespace game

MW_REGISTER_VIEW(game::Room7Controller);
