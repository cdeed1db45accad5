/*
 * Turns the result of a comparison into its outcome: the clear flag and its text, or the optional
 * failure text. The flag is set even when there is no game manager.
 */
#include "content/CodeJudge.h"

#include "game/GameManager.h"

namespace game {

bool CodeJudge::Judge(bool isEpual, GameManager* gameManager) const {
    if (isEpual) {
        UserData::SetFlag(clearFlag, true);
        if (gameManager) gameManager->ShowTapText(clearText);
        return true;
    }
    if (gameManager && !failureText.empty()) gameManager->ShowTapText(failureText);
    return false;
}

}  // namespace game
