#include "content/Room5Controller.h"

#include "core/Registration.h"

namespace game {

void Room5Controller::RegisterTaps() {
    OnClick("Cupboard", [this] { Open("Cupboard"); });
    OnClick("Medicine", [this] { Open("Medicine"); });
    OnClick("PillowRight", [this] { PillowRightMove(); });
}

void Room5Controller::OnActivation() {
    // The pillow lies back on the sheet every time the room is shown.
    SetFlag("PillowRightMove", false);
}

void Room5Controller::PillowRightMove() {
    SetFlag("PillowRightMove");
    Move("PillowRight", 0, 100, 0.5f);
}

}  // namespace game

MW_REGISTER_VIEW(game::Room5Controller);
