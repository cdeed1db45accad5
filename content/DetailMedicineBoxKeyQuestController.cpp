/*
 * Turns three digit wheels and judges them when OK is tapped. SetImage loads the saved digits on
 * activation; each wheel tap then updates answer, the save and the picture together. A wrong entry
 * goes through Reset back to 0, 0, 0. Once the clear flag is set, the wheels ignore taps and OK
 * leads on to the open box.
 */
#include "content/DetailMedicineBoxKeyQuestController.h"

#include "core/Registration.h"
#include "core/UserData.h"
#include "game/GameManager.h"
#include "runtime/SpriteRenderer.h"

namespace game {

namespace {
// Wheels are numbered from 1, so slot 0 of the four-entry answer stays 0.
constexpr int kWheels = 3;
}

void DetailMedicineBoxKeyQuestController::RegisterTaps() {
    RegisterCloseButton();
    for (int n = 1; n <= kWheels; ++n)
        OnClick(
            "Panel" + std::to_string(n), [this, n] { OnClickPanel(n); }, true);
    OnClick("ButtonOK", [this] {
        if (Flag("MedicineBoxKeyQuestClear")) {
            Close();
            Open("MedicineBox");
            return;
        }
        AnswerCheck();
    });
}

void DetailMedicineBoxKeyQuestController::ShowDigit(int panel) {
    rt::Object* o = Obj("Panel" + std::to_string(panel));
    auto* sr = o ? o->getComponent<rt::SpriteRenderer>() : nullptr;
    // Without a renderer or atlas only the picture is skipped; answer already holds the digit.
    if (!sr || !GameManager::atlasSprite1) return;
    sr->setSprite(GameManager::atlasSprite1->GetSprite("DetailMedicineBoxKeyQuest_Number" +
                                                       std::to_string(answer[panel])));
}

void DetailMedicineBoxKeyQuestController::SetImage() {
    for (int n = 1; n <= kWheels; ++n) {
        // A damaged slot shows 0 rather than a picture that does not exist.
        const int digit = UserData::GetMedicineBoxKeyQuestAnswer(n);
        answer[n] = digit >= 0 && digit <= 9 ? digit : 0;
        ShowDigit(n);
    }
}

void DetailMedicineBoxKeyQuestController::OnClickPanel(int panelNumber) {
    if (Flag("MedicineBoxKeyQuestClear")) return;
    Se("pyoko");
    // Wraps within 0 to 9: 8 becomes 9, and 9, being above 8, becomes 0.
    answer[panelNumber] = answer[panelNumber] > 8 ? 0 : answer[panelNumber] + 1;
    UserData::SetMedicineBoxKeyQuestAnswer(panelNumber, answer[panelNumber]);
    ShowDigit(panelNumber);
}

void DetailMedicineBoxKeyQuestController::AnswerCheck() {
    if (judge.Check(answer, correctAnswer, isEpual)) AnswerJudge();
}

void DetailMedicineBoxKeyQuestController::AnswerJudge() {
    if (!judge.Judge(isEpual, gameManager)) {
        Reset();
        return;
    }
    ChangeImagesByFlag();  // the shackle springs open with the "Correct!"
}

void DetailMedicineBoxKeyQuestController::ChangeImagesByFlag() {
    if (Flag("MedicineBoxKeyQuestClear")) {
        SetShown("ShackleOpen", true);
        SetShown("ShackleClosed", false);
    }
}

void DetailMedicineBoxKeyQuestController::Reset() {
    answer = {};
    for (int n = 1; n <= kWheels; ++n) {
        // The saved digits must be cleared too, or SetImage would bring the wrong entry back on
        // the next opening.
        UserData::SetMedicineBoxKeyQuestAnswer(n, 0);
        ShowDigit(n);
    }
    isEpual = true;
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailMedicineBoxKeyQuestController);
