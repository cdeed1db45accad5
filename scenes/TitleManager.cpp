#include "scenes/TitleManager.h"

#include "core/BlackOutController.h"
#include "core/Sound.h"

namespace game {

rt::Routine TitleManager::OnActiveLayout() {
    Sound::StopAllSound();
    Sound::PlayBGM("Title", 1.0f);
    co_await rt::nextFrame();
}

void TitleManager::OnClickStart() {
    if (BlackOutController::isBlackOuting) return;
    Sound::PlaySE("pyoko", 1.0f);
    ChangeScene("GameScene");
}

}  // namespace game
