#include "content/DetailSafe2QuestController.h"

#include "core/Registration.h"
#include "core/UserData.h"
#include "runtime/Engine.h"
#include "runtime/Object.h"

namespace game {

namespace {
constexpr int kDials = 4;
constexpr int kDirections = 8;

std::string DialName(int n) {
    return "Dial" + std::to_string(n);
}
}  // namespace

void DetailSafe2QuestController::RegisterTaps() {
    OnClick("ButtonBatsu", [this] { CloseQuest(); });
    for (int n = 1; n <= kDials; ++n)
        OnClick(
            DialName(n), [this, n] { OnClickDial(n); }, true);
    // Solved, a tap anywhere on the plate swings the door open: the safe detail replaces this one.
    OnClick("BaseCollider", [this] { Open("Safe2"); });
}

void DetailSafe2QuestController::SetImage() {
    for (int n = 1; n <= kDials; ++n) {
        // 0 is a slot never written; anything outside 1–8 is a damaged one. Both read as the
        // dial pointing up, and the store is put right so that the next tap goes on from there.
        const int stored = UserData::GetSafeQuestAnswer(n);
        if (stored < 1 || stored > kDirections) UserData::SetSafeQuestAnswer(n, 1);
        answer[n] = stored >= 1 && stored <= kDirections ? stored : 1;
        if (rt::Object* o = Obj(DialName(n))) o->transform().rotation = dialRotate[answer[n]];
    }
}

void DetailSafe2QuestController::OnClickDial(int dialNumber) {
    if (Flag("SafeQuestClear")) return;
    Se("cutter");
    const int value = answer[dialNumber] > kDirections - 1 ? 1 : answer[dialNumber] + 1;
    answer[dialNumber] = value;
    UserData::SetSafeQuestAnswer(dialNumber, value);
    if (rt::Object* o = Obj(DialName(dialNumber))) {
        // A turn still running from the tap before gives way; the new one starts where the
        // dial is now and takes the shorter way, so 8 → 1 is a further eighth clockwise.
        engine()->tweens().killTweensOf(*o);
        engine()->tweens().rotate(*o, dialRotate[value], 0.5f);
    }
    // Judged at once: the solution shows while the last dial is still turning.
    AnswerCheck();
}

void DetailSafe2QuestController::AnswerCheck() {
    if (judge.Check(answer, correctAnswer, isEpual)) AnswerJudge();
}

void DetailSafe2QuestController::AnswerJudge() {
    if (judge.Judge(isEpual, gameManager)) {
        ChangeImagesByFlag();
        return;
    }
    // A wrong setting is silent and kept as it is.
    isEpual = true;
}

void DetailSafe2QuestController::ChangeImagesByFlag() {
    if (Flag("SafeQuestClear")) SetShown("BaseCollider", true);
}

void DetailSafe2QuestController::CloseQuest() {
    Close();
    // Solved, the close button goes back to the safe, which now stands open.
    if (Flag("SafeQuestClear")) Open("Safe2");
    Se("pyoko");
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailSafe2QuestController);
