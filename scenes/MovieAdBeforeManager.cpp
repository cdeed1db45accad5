#include "scenes/MovieAdBeforeManager.h"

#include "core/BlackOutController.h"
#include "core/Registration.h"
#include "core/Sound.h"
#include "core/UserData.h"
#include "runtime/Engine.h"

namespace game {

void MovieAdBeforeManager::OnClickContinue() {
    if (BlackOutController::isBlackOuting || waiting_) return;
    Sound::PlaySE("pyoko", 1.0f);
    waiting_ = true;
    // The scene is left only through here, so the manager outlives the video.
    auto go = [this] {
        UserData::SetFlag("GameOverContinue", true);
        ChangeScene("GameScene");
    };
    // Whatever the video's outcome, the player goes on: the continue is not a reward to earn.
    rt::Engine* e = engine();
    if (auto* ads = e ? e->services().ads : nullptr)
        ads->showInterstitial([go](rt::services::Ads::Outcome) { go(); });
    else
        go();
}

void MovieAdBeforeManager::OnClickTitle() {
    if (BlackOutController::isBlackOuting || waiting_) return;
    Sound::PlaySE("pyoko", 1.0f);
    ChangeScene("TitleScene");
}

}  // namespace game

MW_REGISTER_TYPE(game::MovieAdBeforeManager, [](rt::TypeRegistry& t) {
    t.add<game::MovieAdBeforeManager>("MovieAdBeforeManager");
    t.addOperation<game::MovieAdBeforeManager>("MovieAdBeforeManager", "OnClickContinue",
                                               &game::MovieAdBeforeManager::OnClickContinue);
    t.addOperation<game::MovieAdBeforeManager>("MovieAdBeforeManager", "OnClickTitle",
                                               &game::MovieAdBeforeManager::OnClickTitle);
});
