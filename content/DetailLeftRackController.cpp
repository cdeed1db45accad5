/*
 * Spends the syringe on the blue bottle, fades in the purple one, then shows a line and refreshes.
 * The UseItemSyringe flag holds the result, and ChangeImagesByFlag rebuilds the finished picture
 * from it. The other bottles only answer with a line.
 */
#include "content/DetailLeftRackController.h"

#include "core/Registration.h"
#include "game/Items.h"

#include "runtime/Graphic.h"

namespace game {

void DetailLeftRackController::RegisterOwnTaps() {
    OnClick("BottleBlue", [this] { UseItemSyringe(); });
    for (const char* other : {"BottleYellow", "BottleBlack", "BottleGreen", "BottlePurple"})
        OnClick(other, [this] { Text("OnClickBottleOther"); });
}

void DetailLeftRackController::UseItemSyringe() {
    if (!Consume(Item::kSyringe)) return Text("UseItemSyringeBefore");
    SetFlag("UseItemSyringe");
    // The purple fades in over the blue; the blue goes with the refresh after the text.
    SetShown("BottlePurple", true);
    Fade("BottlePurple", 1, 1);
    Se("water_drop");
    // The 1.2 s wait outlasts the 1 s fade, so the blue is hidden only under a fully drawn purple.
    After(1.2, [this] { UseItemSyringeAfter(); });
}

void DetailLeftRackController::UseItemSyringeAfter() {
    Text("UseItemSyringeAfter");
    ChangeImagesByFlag();
}

void DetailLeftRackController::ChangeImagesByFlag() {
    if (Flag("UseItemSyringe")) {
        SetShown("BottlePurple", true);
        // A reopened view has run no fade, so full colour is set directly.
        if (rt::Object* o = Obj("BottlePurple")) {
            if (auto* g = o->getComponent<rt::Graphic>()) g->color = rt::Color::white();
        }
        SetShown("BottleBlue", false);
    }
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailLeftRackController);
