/*
 * Cycles four buttons through colours 1 to 6 and judges them when OK is tapped. SetImage copies
 * the saved colours into answer and repairs bad ones; each tap then updates answer, the save and
 * the sprite in step. A wrong entry goes through Reset, which puts all four back to 1. Once
 * MirrorQuestClear is set, the buttons ignore taps and OK returns to the mirror.
 */
#include "content/DetailMirrorQuestController.h"

#include "core/Registration.h"

#include "core/UserData.h"
#include "game/GameManager.h"
#include "runtime/SpriteRenderer.h"

namespace game {

namespace {
constexpr int kButtons = 4;
constexpr int kColours = 6;
}  // namespace

void DetailMirrorQuestController::RegisterTaps() {
    RegisterCloseButton();
    for (int n = 1; n <= kButtons; ++n)
        OnClick(
            "Button" + std::to_string(n), [this, n] { OnClickButton(n); }, true);
    OnClick("ButtonOK", [this] {
        if (Flag("MirrorQuestClear")) {
            // Back to the mirror, now open over the rebuilt room.
            Close();
            Open("Mirror");
            return;
        }
        AnswerCheck();
    });
}

void DetailMirrorQuestController::ShowButton(int n) {
    rt::Object* o = Obj("Button" + std::to_string(n));
    auto* sr = o ? o->getComponent<rt::SpriteRenderer>() : nullptr;
    // Without a renderer or atlas only the picture is skipped; answer keeps the colour.
    if (!sr || !GameManager::atlasSprite3) return;
    sr->setSprite(GameManager::atlasSprite3->GetSprite("DetailMirrorQuest_Button" +
                                                       std::to_string(answer[n])));
}

void DetailMirrorQuestController::SetImage() {
    for (int n = 1; n <= kButtons; ++n) {
        // 0 is a slot never written; a damaged value shows the first colour.
        int v = UserData::GetMirrorQuestAnswer(n);
        if (v < 1 || v > kColours) {
            v = 1;
            // Written back so that the save matches the colour on show.
            UserData::SetMirrorQuestAnswer(n, v);
        }
        answer[n] = v;
        ShowButton(n);
    }
}

void DetailMirrorQuestController::OnClickButton(int buttonNumber) {
    if (Flag("MirrorQuestClear")) return;
    Se("pyoko");
    // Wraps within 1 to 6: 5 becomes 6, and 6, being above 5, becomes 1, never 0.
    answer[buttonNumber] = answer[buttonNumber] > kColours - 1 ? 1 : answer[buttonNumber] + 1;
    UserData::SetMirrorQuestAnswer(buttonNumber, answer[buttonNumber]);
    ShowButton(buttonNumber);
}

void DetailMirrorQuestController::AnswerCheck() {
    if (judge.Check(answer, correctAnswer, isEpual)) AnswerJudge();
}

void DetailMirrorQuestController::AnswerJudge() {
    if (!judge.Judge(isEpual, gameManager)) Reset();
}

void DetailMirrorQuestController::Reset() {
    // Buttons count from 1, so slot 0 is only a filler; the loop below brings the save and the
    // sprites into line.
    answer = {0, 1, 1, 1, 1};
    for (int n = 1; n <= kButtons; ++n) {
        UserData::SetMirrorQuestAnswer(n, 1);
        ShowButton(n);
    }
    isEpual = true;
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailMirrorQuestController);
