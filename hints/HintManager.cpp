#include "hints/HintManager.h"

#include "core/BlackOutController.h"
#include "core/Registration.h"
#include "core/Sound.h"
#include "core/UserData.h"
#include "runtime/Numbers.h"

namespace game {

rt::Routine HintManager::OnActiveLayout() {
    UserData::SetFlag("IsHint", true);
    UserData::SetInt("showHintCount", rt::saturatingAdd(UserData::GetInt("showHintCount"), 1));
    co_await rt::nextFrame();
}

void HintManager::OnClickBack() {
    if (BlackOutController::isBlackOuting) return;
    Sound::PlaySE("pyoko", 1.0f);
    ChangeScene("GameScene");
}

}  // namespace game

MW_REGISTER_TYPE(game::HintManager, [](rt::TypeRegistry& t) {
    t.add<game::HintManager>("HintManager");
    t.addOperation<game::HintManager>("HintManager", "OnClickBack",
                                      &game::HintManager::OnClickBack);
});
