#include "content/Room8Controller.h"

#include "core/Registration.h"
#include "core/UserData.h"
#include "game/Items.h"

namespace game {

void Room8Controller::RegisterTaps() {
    OnClick("WhiteCoat", [this] { Open("ClothesRack"); });
    OnClick("RoentgenCollider", [this] { Open("Roentgen"); });
    OnClick("DeskSlide", [this] { Open("DeskSlide"); });
    OnClick("Outlet", [this] { UseItemCode(); });
    // The bust says its line only while it stands still: a tap during its turn is not taken.
    OnClick("StatueCollider", [this] {
        if (!UserData::isAnimation) Text("OnClickStatue");
    });
}

void Room8Controller::UseItemCode() {
    // Without the cord the outlet says nothing: it is only a socket in the panelling.
    if (!Consume(Item::kCord)) return;
    SetFlag("UseItemCode");
    Text("UseItemCodeAfter");
    ChangeImagesByFlag();
}

void Room8Controller::ChangeImagesByFlag() {
    const bool photo = Flag("UseItemPhoto");
    const bool power = Flag("UseItemCode");
    // Lit with the film: "Roentgen3" covers the dark empty box, which stays on under it.
    if (photo && power) {
        SetShown("Roentgen3", true);
        SetShown("Roentgen4", false);
    }
    if (photo && !power) {
        SetShown("Roentgen2", true);
        SetShown("Roentgen1", false);
    }
    if (power && photo) {
        SetShown("Roentgen3", true);
        SetShown("Code", true);
        SetShown("Roentgen2", false);
    }
    if (power && !photo) {
        SetShown("Roentgen4", true);
        SetShown("Code", true);
        SetShown("Roentgen1", false);
    }
}

}  // namespace game

MW_REGISTER_VIEW(game::Room8Controller);
