/*
 * Collects key taps in order and judges them by itself on the seventh, with no OK button. The keys
 * do nothing until the numbered button is fitted, and again once the puzzle is solved. A wrong
 * entry or a new activation starts over with an empty one.
 */
#include "content/DetailDialController.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

namespace {
constexpr int kKeys = 11;
constexpr int kDigits = 7;
}  // namespace

void DetailDialController::RegisterTaps() {
    OnClick("ButtonBatsu", [this] {
        CloseWithSound();
        if (Flag("TelQuestClear")) Open("Tel");
    });
    OnClick("ButtonHole", [this] { UseItemButtonTel(); });
    for (int n = 1; n <= kKeys; ++n) {
        OnClick(
            "Button" + std::to_string(n), [this, n] { OnClickButton(n); }, true);
    }
    OnClick("AnswerCollider", [this] {
        Close();
        Open("Tel");
    });
}

void DetailDialController::ChangeImagesByFlag() {
    if (Flag("UseItemButtonTel")) {
        SetShown("Button4", true);
        SetShown("ButtonHole", false);
    }
    if (Flag("TelQuestClear")) SetShown("AnswerCollider", true);
}

void DetailDialController::UseItemButtonTel() {
    if (!Consume(Item::kNumberedButton)) return;
    SetFlag("UseItemButtonTel");
    Se("mono_in");
    ChangeImagesByFlag();
}

void DetailDialController::Reset() {
    answer = {};
    isEpual = true;
    pushCount = 0;
}

void DetailDialController::OnClickButton(int buttonNumber) {
    if (!Flag("UseItemButtonTel") || Flag("TelQuestClear")) return;
    Se("pyoko");
    // Counting first puts the taps in positions 1 to 7 and leaves position 0 at 0, as in the
    // answer: a first tap on key 7 lands in answer[1].
    pushCount += 1;
    answer[pushCount] = buttonNumber;
    // After the seventh tap either Reset zeroes the count or the clear flag blocks further taps,
    // so the index never passes the array's last position, 7.
    if (pushCount == kDigits) AnswerCheck();
}

void DetailDialController::AnswerCheck() {
    if (judge.Check(answer, correctAnswer, isEpual)) AnswerJudge();
}

void DetailDialController::AnswerJudge() {
    if (judge.Judge(isEpual, gameManager))
        ChangeImagesByFlag();
    else
        Reset();
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailDialController);
