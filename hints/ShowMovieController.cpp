/*
 * Asks the player in Japanese or English whether to watch a video, then either closes or starts
 * the advertisement. The text is set when the layout becomes active; the buttons reach OnClickShow
 * and Hide through the operation names registered at the end.
 */
#include "hints/ShowMovieController.h"

#include "ads/AdController.h"
#include "core/Initializer.h"
#include "core/ObjectController.h"
#include "core/Registration.h"
#include "core/Sound.h"
#include "runtime/Label.h"

namespace game {

ObjectTablePtr ShowMovieController::popupGO = std::make_shared<ObjectTable>();

rt::Routine ShowMovieController::OnActiveLayout() {
    ObjectController::GetAllGameObject(object());
    popupGO = ObjectController::ObjectGO;
    if (rt::Object* o = popupGO->get("Text")) {
        if (auto* l = o->getComponent<rt::Label>()) {
            l->text = Initializer::IsJapanese() ? "動画を視聴して\nヒントを見ますか？"
                                                : "Read the video and read the tips";
        }
    }
    co_await rt::nextFrame();
}

// Hide destroys this object first, and the steps after it use static functions alone. Anything
// needed from a member must be read before Hide.
void ShowMovieController::OnClickShow() {
    Hide();
    Sound::StopAllSE();
    Sound::StopBGM(0.5f);
    AdController::ShowMovieAd();
}

void ShowMovieController::Hide() {
    object().destroy();
}

}  // namespace game

MW_REGISTER_TYPE(game::ShowMovieController, [](rt::TypeRegistry& t) {
    using game::ShowMovieController;
    t.add<ShowMovieController>("ShowMovieController");
    t.addOperation<ShowMovieController>("ShowMovieController", "OnClickShow",
                                        &ShowMovieController::OnClickShow);
    t.addOperation<ShowMovieController>("ShowMovieController", "Hide", &ShowMovieController::Hide);
});
