/*
 * Walks a clock through its stages by flags: the long hand is used up on it, the placed hand then
 * opens ClockQuest, and ClockQuestClear swaps in the open clock. Tap handlers set flags and call
 * ChangeImagesByFlag, which works out the picture from flags alone.
 */
#include "content/DetailRightRackController.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailRightRackController::RegisterOwnTaps() {
    OnClick("NeedleLong1", [this] { Open("ClockQuest"); });
    OnClick("NeedleCollider", [this] { Needle(); });
    OnClick("HandleRed", [this] { GetItemHandleRed(); });
}

void DetailRightRackController::Needle() {
    // The same collider takes the hand before the puzzle is solved and sets ClockOpen after it, so
    // this test must come first.
    if (Flag("ClockQuestClear")) {
        SetFlag("ClockOpen");
        ChangeImagesByFlag();
        return;
    }
    UseItemClockNeedleLong();
}

void DetailRightRackController::UseItemClockNeedleLong() {
    if (!Consume(Item::kLongHand)) return Text("UseItemClockNeedleLongBefore");
    SetFlag("UseItemClockNeedleLong");
    Text("UseItemClockNeedleLong");
    ChangeImagesByFlag();
}

void DetailRightRackController::GetItemHandleRed() {
    if (!Give(Item::kRedHandle)) return;
    SetFlag("GetItemHandleRed");
    Text("GetItemHandle");
    ChangeImagesByFlag();
}

void DetailRightRackController::ChangeImagesByFlag() {
    // Must run before the solved block, which turns NeedleLong1 and NeedleCollider the other way
    // when both flags are set.
    if (Flag("UseItemClockNeedleLong")) {
        SetShown("NeedleLong1", true);
        SetShown("NeedleCollider", false);
    }
    // Solved: both hands stand at the time, the clock is open and the collider is back.
    if (Flag("ClockQuestClear")) {
        for (const char* n : {"NeedleCollider", "NeedleLong2", "NeedleShort2", "ClockOpen"})
            SetShown(n, true);
        for (const char* n : {"NeedleLong1", "NeedleShort1", "ClockClose"}) SetShown(n, false);
    }
    if (Flag("GetItemHandleRed")) SetShown("HandleRed", false);
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailRightRackController);
