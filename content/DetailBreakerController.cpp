/*
 * A one-way switch: the first tap sets SwitchChange and swaps the pictures, and later taps only
 * show a text.
 */
#include "content/DetailBreakerController.h"

#include "core/Registration.h"
namespace game {

void DetailBreakerController::RegisterOwnTaps() {
    OnClick("SwitchBase", [this] {
        if (Flag("SwitchChange")) return Text("SwitchChangeAfter");
        // Must come before ChangeImagesByFlag, which reads this flag to choose the picture.
        SetFlag("SwitchChange");
        Text("SwitchChange");
        ChangeImagesByFlag();
    });
}

void DetailBreakerController::ChangeImagesByFlag() {
    if (Flag("SwitchChange")) {
        SetShown("SwitchON", true);
        SetShown("SwitchOFF", false);
    }
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailBreakerController);
