/*
 * Fills the pop-up's labels once its layout is active. The object table is published in the static
 * `popupGO` first, because both the body text and the title are looked up through it; `Hide` then
 * destroys the whole object.
 */
#include "scenes/SynopsisController.h"

#include "core/Initializer.h"
#include "core/ObjectController.h"
#include "core/Registration.h"
#include "runtime/Engine.h"
#include "runtime/Label.h"
#include "scenes/StoryText.h"

namespace game {

ObjectTablePtr SynopsisController::popupGO = std::make_shared<ObjectTable>();

rt::Routine SynopsisController::OnActiveLayout() {
    ObjectController::GetAllGameObject(object());
    // Must come before `SetImageOverseas`, which finds "Title" through this pointer and not
    // through the object itself.
    popupGO = ObjectController::ObjectGO;
    const bool ja = Initializer::IsJapanese();
    // In Japanese the title label keeps what the layout gave it.
    if (!ja) SetImageOverseas();
    rt::Engine* e = engine();
    if (rt::Object* o = popupGO->get("Text"); o && e) {
        if (auto* l = o->getComponent<rt::Label>())
            l->text = StoryText::Get("Synopsis", ja, e->resources(), e->log());
    }
    co_await rt::nextFrame();
}

void SynopsisController::SetImageOverseas() {
    rt::Engine* e = engine();
    if (rt::Object* o = popupGO->get("Title"); o && e) {
        if (auto* l = o->getComponent<rt::Label>())
            l->text = StoryText::Get("SynopsisTitle", false, e->resources(), e->log());
    }
}

void SynopsisController::Hide() {
    object().destroy();
}

}  // namespace game

MW_REGISTER_TYPE(game::SynopsisController, [](rt::TypeRegistry& t) {
    t.add<game::SynopsisController>("SynopsisController");
    t.addOperation<game::SynopsisController>("SynopsisController", "Hide",
                                             &game::SynopsisController::Hide);
});
