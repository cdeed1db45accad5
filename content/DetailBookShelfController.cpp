#include "content/DetailBookShelfController.h"

#include "core/Registration.h"

namespace game {

void DetailBookShelfController::RegisterOwnTaps() {
    OnClick("Button", [this] { ButtonPush(); });
}

void DetailBookShelfController::ButtonPush() {
    // Unbolted is enough: the loose bracket need not be taken off.
    if (!Flag("UseItemSpanner")) return Text("PlateRemoveBefore");
    SetFlag("ButtonPush");
    Se("switch");
    ChangeImagesByFlag();
}

void DetailBookShelfController::ChangeImagesByFlag() {
    if (Flag("ButtonPush")) {
        SetShown("ButtonPush", true);
        SetShown("Button", false);
    }
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailBookShelfController);
