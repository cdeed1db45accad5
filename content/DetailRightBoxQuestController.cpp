/*
 * Moves four bars with four buttons, two of which must first be fitted from the bag. FitButton
 * sets one flag for each, and no bar moves until both are set. Each push then updates answer, the
 * save and the bar, and the setting is judged at once. After RightBoxQuestClear is set, a push
 * closes the view instead.
 */
#include "content/DetailRightBoxQuestController.h"

#include "core/Registration.h"
#include "game/Items.h"

#include "core/UserData.h"

namespace game {

namespace {
constexpr int kBars = 4;
constexpr int kTopStep = 4;
}  // namespace

void DetailRightBoxQuestController::RegisterTaps() {
    RegisterCloseButton();
    OnClick("ButtonHoleRed", [this] { FitButton(Item::kRedButton, "UseItemButtonRed"); });
    OnClick("ButtonHoleGreen", [this] { FitButton(Item::kGreenButton, "UseItemButtonGreen"); });
    for (int n = 1; n <= kBars; ++n)
        OnClick(
            "Button" + std::to_string(n), [this, n] { OnClickButton(n); }, true);
}

void DetailRightBoxQuestController::FitButton(int item, const char* flag) {
    // Tapping a hole without its item does nothing and shows no line.
    if (!Consume(item)) return;
    SetFlag(flag);
    Se("mono_in");
    ChangeImagesByFlag();
}

void DetailRightBoxQuestController::ChangeImagesByFlag() {
    if (Flag("UseItemButtonRed")) {
        SetShown("Button1", true);
        SetShown("ButtonHoleRed", false);
    }
    if (Flag("UseItemButtonGreen")) {
        SetShown("Button4", true);
        SetShown("ButtonHoleGreen", false);
    }
}

void DetailRightBoxQuestController::PlaceBar(int n) {
    // answer[n] is the index into barPosition, so it must be valid before this runs; SetImage and
    // OnClickButton both keep it within 1 to 4.
    if (rt::Object* bar = Obj("Bar" + std::to_string(n)))
        bar->transform().position.y = barPosition[answer[n]];
}

void DetailRightBoxQuestController::SetImage() {
    for (int n = 1; n <= kBars; ++n) {
        int step = UserData::GetRightBoxQuestAnswer(n);
        // An unset or damaged slot stands at the bottom step.
        if (step < 1 || step > kTopStep) {
            step = 1;
            UserData::SetRightBoxQuestAnswer(n, step);
        }
        answer[n] = step;
        PlaceBar(n);
    }
}

void DetailRightBoxQuestController::OnClickButton(int buttonNumber) {
    if (Flag("RightBoxQuestClear")) {
        Close();
        return;
    }
    if (!Flag("UseItemButtonRed") || !Flag("UseItemButtonGreen")) return;
    Se("pyoko");
    // Wraps within 1 to 4: 3 becomes 4, and 4, no longer below kTopStep, drops to 1.
    answer[buttonNumber] = answer[buttonNumber] < kTopStep ? answer[buttonNumber] + 1 : 1;
    // Saved before the check, so even a wrong setting is there again when SetImage next loads it.
    UserData::SetRightBoxQuestAnswer(buttonNumber, answer[buttonNumber]);
    PlaceBar(buttonNumber);
    AnswerCheck();
}

void DetailRightBoxQuestController::AnswerCheck() {
    if (judge.Check(answer, correctAnswer, isEpual)) AnswerJudge();
}

void DetailRightBoxQuestController::AnswerJudge() {
    // The bars are judged after every push: a wrong setting says nothing and stays as it is.
    if (!judge.Judge(isEpual, gameManager)) isEpual = true;
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailRightBoxQuestController);
