#include "content/AnimationController.h"

#include "core/Sound.h"
#include "core/UserData.h"
#include "game/GameManager.h"

namespace game {

void AnimationController::start() {
    gameManager = GameManager::Find(engine());
}

void AnimationController::StartAnimation() {
    if (!gameManager) gameManager = GameManager::Find(engine());
    UserData::isAnimation = true;
    running_ = true;
    if (gameManager) gameManager->SetArrow("N");
    if (!StartSound().empty()) Sound::PlaySE(StartSound(), 1.0f);
}

void AnimationController::EndAnimation() {
    if (!gameManager) gameManager = GameManager::Find(engine());
    UserData::isAnimation = false;
    running_ = false;
    UserData::SetFlag(EndFlag(), true);
    if (gameManager) gameManager->SetArrow(EndArrow());
}

void AnimationController::onDisable() {
    if (!running_) return;
    // Cut off before its end (its object hidden or the view rebuilt): release the lock and give
    // the room its arrows back, as the end would have.
    UserData::isAnimation = false;
    running_ = false;
    GameManager* gm = GameManager::Find(engine());
    if (gm && !gm->object().destroyPending()) gm->SetArrow(EndArrow());
}

}  // namespace game
