/*
 * Runs the waiting room: taps open details, slide the left cushion, pick up the key or spend the
 * pliers on the locker. The cushion's position is kept in the CushionMove flag, which each
 * activation clears and the key's handler checks.
 */
#include "content/Room3Controller.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void Room3Controller::RegisterTaps() {
    OnClick("BulletinBoard", [this] { Open("BulletinBoard"); });
    OnClick("Locker2", [this] { Open("Locker"); });
    OnClick("CushionCollider", [this] { Open("Cushion"); });
    OnClick("CushionLeft", [this] { CushionMove(); });
    OnClick("Key", [this] { GetItemSafeKey(); });
    OnClick("Locker1", [this] { UseItemPliers(); });
    OnClick("WhiteCat", [this] { Text("OnClickWhiteCatR3"); });
}

void Room3Controller::ChangeImagesByFlag() {
    if (Flag("GetItemSafeKey")) SetShown("Key", false);
    if (Flag("UseItemPliers")) {
        SetShown("Locker2", true);
        SetShown("Locker1", false);
    }
    if (Flag("UseItemScissors")) {
        SetShown("CushionRight2", true);
        SetShown("CushionRight1", false);
    }
    if (Flag("GetItemButtonTel")) SetShown("WhiteCat", true);
    // Comes after the test above so that the cat, shown from GetItemButtonTel on, disappears again
    // once GetItemLiquor is set.
    if (Flag("GetItemLiquor")) SetShown("WhiteCat", false);
}

void Room3Controller::CushionMove() {
    // Each tap toggles: with the flag false, aside becomes true and the cushion goes to y 100; the
    // next tap sends it back to 0. The flag changes at the tap, not when the 0.5 s slide ends.
    const bool aside = !Flag("CushionMove");
    SetFlag("CushionMove", aside);
    Move("CushionLeft", 0, aside ? 100.f : 0.f, 0.5f);
}

void Room3Controller::GetItemSafeKey() {
    if (!Flag("CushionMove")) return;  // the key lies under the cushion
    if (!Give(Item::kKey)) return;
    SetFlag("GetItemSafeKey");
    Text("GetItemSafeKey");
    ChangeImagesByFlag();
}

void Room3Controller::UseItemPliers() {
    // With the pliers not selected nothing is spent, and Locker1 stays in place for another try.
    if (!Consume(Item::kPliers)) return Text("UseItemPliersBefore");
    SetFlag("UseItemPliers");
    Text("UseItemPliers");
    ChangeImagesByFlag();
}

}  // namespace game

MW_REGISTER_VIEW(game::Room3Controller);
