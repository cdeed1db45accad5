/*
 * Fills the object "Text" of the pop-up with a notice in Japanese or English when its layout
 * becomes active, and destroys the pop-up on Hide.
 */
#include "hints/NoMovieController.h"

#include "core/Initializer.h"
#include "core/ObjectController.h"
#include "core/Registration.h"
#include "runtime/Label.h"

namespace game {

ObjectTablePtr NoMovieController::popupGO = std::make_shared<ObjectTable>();

rt::Routine NoMovieController::OnActiveLayout() {
    ObjectController::GetAllGameObject(object());
    // Taken right after the call above, because ObjectGO is a static that other controllers read
    // as well.
    popupGO = ObjectController::ObjectGO;
    // A pop-up without this object or its label still opens, with its text unchanged.
    if (rt::Object* o = popupGO->get("Text")) {
        if (auto* l = o->getComponent<rt::Label>()) {
            l->text = Initializer::IsJapanese()
                          ? "ただいま見れる動画はありません\n時間をおいてから\n再度お試しください"
                          : "Please see again later";
        }
    }
    co_await rt::nextFrame();
}

void NoMovieController::Hide() {
    object().destroy();
}

}  // namespace game

MW_REGISTER_TYPE(game::NoMovieController, [](rt::TypeRegistry& t) {
    using game::NoMovieController;
    t.add<NoMovieController>("NoMovieController");
    t.addOperation<NoMovieController>("NoMovieController", "Hide", &NoMovieController::Hide);
});
