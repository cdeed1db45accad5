#include "content/DetailGodShelfQuestController.h"

#include "core/Registration.h"

namespace game {

namespace {
constexpr int kButtons = 5;
constexpr float kAfterDelay = 1.0f;
constexpr float kAfterSeconds = 1.0f;
}  // namespace

void DetailGodShelfQuestController::RegisterTaps() {
    RegisterCloseButton();
    for (int n = 1; n <= kButtons; ++n)
        OnClick(
            "Button" + std::to_string(n), [this, n] { OnClickPanel(n); }, true);
    OnClick("After", [this] { OnClickAfter(); });
}

void DetailGodShelfQuestController::OnClickPanel(int panelNumber) {
    if (Flag("GodShelfQuestClear")) return;
    Se("syakuzyou");
    // Past the sixth tap the entry is full: the tap only sounds. The count stops there too.
    if (tapCount >= kTaps) return;
    ++tapCount;
    answer[tapCount] = panelNumber;
    AnswerCheck();
}

void DetailGodShelfQuestController::AnswerCheck() {
    if (judge.Check(answer, correctAnswer, isEpual)) AnswerJudge();
}

void DetailGodShelfQuestController::AnswerJudge() {
    if (!judge.Judge(isEpual, gameManager)) {
        // The taps stay: a wrong one keeps the whole entry wrong until the view is reopened.
        isEpual = true;
        return;
    }
    SetShown("After", true);
    Fade("After", 1, kAfterSeconds, kAfterDelay);
}

void DetailGodShelfQuestController::Reset() {
    answer = {};
    isEpual = true;
}

void DetailGodShelfQuestController::OnClickAfter() {
    // Back to the shelf over the rebuilt entrance, whose door now stands open.
    Close();
    Open("GodShelf");
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailGodShelfQuestController);
