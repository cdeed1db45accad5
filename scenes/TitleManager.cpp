#include "scenes/TitleManager.h"

#include "core/BlackOutController.h"
#include "core/Registration.h"
#include "core/Sound.h"
#include "core/UserData.h"

namespace game {

rt::Routine TitleManager::OnActiveLayout() {
    // A player who quit in the hint scene comes back through the title: that return is over.
    UserData::SetFlag("IsHint", false);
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

MW_REGISTER_TYPE(game::TitleManager, [](rt::TypeRegistry& t) {
    t.add<game::TitleManager>("TitleManager");
    t.addOperation<game::TitleManager>("TitleManager", "OnClickStart",
                                       &game::TitleManager::OnClickStart);
});
