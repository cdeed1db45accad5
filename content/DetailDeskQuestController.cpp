/*
 * Eight buttons step through five values, and OK compares the whole entry with the answer.
 * SetImage loads the saved slots into answer, whose values also pick the sprites. A wrong entry
 * resets array, slots and pictures together; a right one sets the flag that stops the buttons and
 * turns OK into a close button.
 */
#include "content/DetailDeskQuestController.h"

#include "core/Registration.h"

#include "core/UserData.h"
#include "game/GameManager.h"
#include "runtime/SpriteRenderer.h"

namespace game {

namespace {
constexpr int kButtons = 8;
constexpr int kColours = 5;
}  // namespace

void DetailDeskQuestController::RegisterTaps() {
    RegisterCloseButton();
    for (int n = 1; n <= kButtons; ++n)
        OnClick(
            "Button" + std::to_string(n), [this, n] { OnClickButton(n); }, true);
    OnClick("ButtonOK", [this] {
        if (Flag("DeskQuestClear")) return Close();
        AnswerCheck();
    });
}

void DetailDeskQuestController::ShowButton(int n) {
    rt::Object* o = Obj("Button" + std::to_string(n));
    auto* sr = o ? o->getComponent<rt::SpriteRenderer>() : nullptr;
    if (!sr || !GameManager::atlasSprite2) return;
    sr->setSprite(
        GameManager::atlasSprite2->GetSprite("DetailDeskQuest_Button" + std::to_string(answer[n])));
}

void DetailDeskQuestController::SetImage() {
    for (int n = 1; n <= kButtons; ++n) {
        // 0 is a slot never written; a damaged value shows white rather than no picture.
        int v = UserData::GetDeskQuestAnswer(n);
        if (v < 1 || v > kColours) {
            v = 1;
            // The repaired value is written back so that the slot and the array agree.
            UserData::SetDeskQuestAnswer(n, v);
        }
        answer[n] = v;
        ShowButton(n);
    }
}

void DetailDeskQuestController::OnClickButton(int buttonNumber) {
    if (Flag("DeskQuestClear")) return;
    Se("pyoko");
    // Steps within 1 to 5: 4 becomes 5, and 5 wraps to 1.
    answer[buttonNumber] = answer[buttonNumber] > kColours - 1 ? 1 : answer[buttonNumber] + 1;
    UserData::SetDeskQuestAnswer(buttonNumber, answer[buttonNumber]);
    ShowButton(buttonNumber);
}

void DetailDeskQuestController::AnswerCheck() {
    if (judge.Check(answer, correctAnswer, isEpual)) AnswerJudge();
}

void DetailDeskQuestController::AnswerJudge() {
    if (!judge.Judge(isEpual, gameManager)) Reset();
}

void DetailDeskQuestController::Reset() {
    // Position 0 must stay 0, because Check compares all nine elements and the answer also starts
    // with 0.
    answer = {0, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int n = 1; n <= kButtons; ++n) {
        UserData::SetDeskQuestAnswer(n, 1);
        ShowButton(n);
    }
    // Check only ever clears isEpual, so without this line the next right entry would still be
    // judged wrong.
    isEpual = true;
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailDeskQuestController);
