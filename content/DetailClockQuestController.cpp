#include "content/DetailClockQuestController.h"

#include "core/Registration.h"

#include "core/UserData.h"
#include "game/GameManager.h"
#include "runtime/Engine.h"
#include "runtime/SpriteRenderer.h"

namespace game {

namespace {
constexpr int kPanels = 4;
}

void DetailClockQuestController::RegisterTaps() {
    RegisterCloseButton();
    for (int n = 1; n <= kPanels; ++n)
        OnClick(
            "Panel" + std::to_string(n), [this, n] { OnClickPanel(n); }, true);
    OnClick("ButtonOK", [this] {
        if (Flag("ClockQuestClear")) {
            // Back to the rack, where the clock now stands open.
            Close();
            Open("RightRack");
            return;
        }
        AnswerCheck();
    });
}

void DetailClockQuestController::ShowDigit(int n) {
    rt::Object* o = Obj("Panel" + std::to_string(n));
    auto* sr = o ? o->getComponent<rt::SpriteRenderer>() : nullptr;
    if (!sr || !GameManager::atlasSprite3) return;
    sr->setSprite(GameManager::atlasSprite3->GetSprite("DetailClockQuest_Number" +
                                                       std::to_string(answer[n])));
}

void DetailClockQuestController::SetImage() {
    for (int n = 1; n <= kPanels; ++n) {
        // A damaged slot shows 0 rather than a picture that does not exist.
        const int digit = UserData::GetClockQuestAnswer(n);
        answer[n] = digit >= 0 && digit <= 9 ? digit : 0;
        ShowDigit(n);
    }
}

void DetailClockQuestController::OnClickPanel(int panelNumber) {
    if (Flag("ClockQuestClear")) return;
    Se("pyoko");
    answer[panelNumber] = answer[panelNumber] > 8 ? 0 : answer[panelNumber] + 1;
    UserData::SetClockQuestAnswer(panelNumber, answer[panelNumber]);
    ShowDigit(panelNumber);
}

void DetailClockQuestController::AnswerCheck() {
    if (Flag("ClockQuestClear")) return;
    // The same time read in the morning or in the evening: the second answer is tried only
    // when the first one differs.
    if (answer != correctAnswer1) return AnswerCheck2();
    AnswerJudge();
}

void DetailClockQuestController::AnswerCheck2() {
    if (judge.Check(answer, correctAnswer2, isEpual)) AnswerJudge();
}

void DetailClockQuestController::AnswerJudge() {
    if (rt::Engine* e = engine()) e->log().debug(isEpual ? "正解" : "不正解");
    if (!judge.Judge(isEpual, gameManager)) Reset();
}

void DetailClockQuestController::Reset() {
    answer = {};
    for (int n = 1; n <= kPanels; ++n) {
        UserData::SetClockQuestAnswer(n, 0);
        ShowDigit(n);
    }
    isEpual = true;
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailClockQuestController);
