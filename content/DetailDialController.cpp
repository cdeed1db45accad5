#include "content/DetailDialController.h"

namespace game {

namespace {
constexpr int kNumberedButton = 16;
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
    if (!Consume(kNumberedButton)) return;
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
    pushCount += 1;
    answer[pushCount] = buttonNumber;
    if (pushCount == kDigits) AnswerCheck();
}

void DetailDialController::AnswerCheck() {
    if (Flag("TelQuestClear")) return;
    if (answer != correctAnswer) isEpual = false;  // compared from element 0 up
    AnswerJudge();
}

void DetailDialController::AnswerJudge() {
    if (isEpual) {
        SetFlag("TelQuestClear");
        Text("TelQuestClear");
        ChangeImagesByFlag();
    } else {
        Text("QuestFailure");
        Reset();
    }
}

}  // namespace game
