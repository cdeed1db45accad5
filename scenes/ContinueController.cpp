/*
 * Drives the start-over popup. When the layout becomes active, the popup's objects are collected
 * into the static table and its text is set in the current language. Both buttons close the popup
 * through Hide(), and Yes then erases the stored data and starts the scene change.
 */
#include "scenes/ContinueController.h"

#include "core/BlackOutController.h"
#include "core/Initializer.h"
#include "core/ObjectController.h"
#include "core/Registration.h"
#include "core/Sound.h"
#include "core/UserData.h"
#include "data/UiTexts.h"
#include "runtime/Label.h"

namespace game {

ObjectTablePtr ContinueController::popupGO = std::make_shared<ObjectTable>();

rt::Routine ContinueController::OnActiveLayout() {
    ObjectController::GetAllGameObject(object());
    // The collected table is left in the shared ObjectController::ObjectGO, so it is picked up
    // straight after the call.
    popupGO = ObjectController::ObjectGO;
    if (rt::Object* o = popupGO->get("Text")) {
        if (auto* l = o->getComponent<rt::Label>())
            l->text = UiTexts::Get("Continue.Text", Initializer::IsJapanese());
    }
    co_await rt::nextFrame();
}

void ContinueController::OnClickButtonYes() {
    if (BlackOutController::isBlackOuting || object().destroyPending()) return;
    Sound::PlaySE("pyoko", 1.0f);
    Hide();
    UserData::DeleteAll();
    // This still runs on the controller after Hide(), so it relies on destroy() marking the object
    // and not deleting it at once.
    ChangeScene("MangaScene");
}

void ContinueController::OnClickButtonNo() {
    if (object().destroyPending()) return;
    Sound::PlaySE("pyoko", 1.0f);
    Hide();
}

void ContinueController::Hide() {
    object().destroy();
}

}  // namespace game

MW_REGISTER_TYPE(game::ContinueController, [](rt::TypeRegistry& t) {
    t.add<game::ContinueController>("ContinueController");
    t.addOperation<game::ContinueController>("ContinueController", "OnClickButtonYes",
                                             &game::ContinueController::OnClickButtonYes);
    t.addOperation<game::ContinueController>("ContinueController", "OnClickButtonNo",
                                             &game::ContinueController::OnClickButtonNo);
});
