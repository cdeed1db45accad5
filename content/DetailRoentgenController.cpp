#include "content/DetailRoentgenController.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailRoentgenController::RegisterOwnTaps() {
    OnClick("PhotoCollider", [this] { UseItemPhoto(); });
    OnClick("Base1", [this] { Text("UseItemCodeBefore"); });
}

void DetailRoentgenController::UseItemPhoto() {
    // The empty clips say nothing; the dark glass around them tells about the power.
    if (!Consume(Item::kXray)) return;
    SetFlag("UseItemPhoto");
    ChangeImagesByFlag();
}

void DetailRoentgenController::ChangeImagesByFlag() {
    // The film lies between the lit backplate "Base2" and the dark glass "Base1": it reads only
    // once the glass is gone, whichever came first.
    if (Flag("UseItemPhoto")) {
        SetShown("Photo2", true);
        SetShown("PhotoShine2", true);
        SetShown("PhotoCollider", false);
    }
    if (Flag("UseItemCode")) {
        SetShown("Base2", true);
        SetShown("Base1", false);
    }
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailRoentgenController);
