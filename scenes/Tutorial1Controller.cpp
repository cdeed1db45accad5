/*
 * Drives a two-page pop-up: the layout step publishes its objects in the static `popupGO`, `Next`
 * swaps the pages found there, and the closing tap goes through `Finish` to `Hide`.
 */
#include "scenes/Tutorial1Controller.h"

#include "core/ObjectController.h"
#include "core/Registration.h"
#include "core/Sound.h"
#include "core/UserData.h"

namespace game {

ObjectTablePtr Tutorial1Controller::popupGO = std::make_shared<ObjectTable>();

rt::Routine Tutorial1Controller::OnActiveLayout() {
    ObjectController::GetAllGameObject(object());
    popupGO = ObjectController::ObjectGO;
    co_await rt::nextFrame();
}

void Tutorial1Controller::OnClickTutorial() {
    Finish();
}

void Tutorial1Controller::Finish() {
    // Only this path sets the flag; `Hide`, which scenes can also call by name, closes the pop-up
    // without it.
    UserData::SetFlag("TutorialFinish", true);
    Hide();
}

void Tutorial1Controller::Hide() {
    // The flag is static and outlives this object, so destroying the pop-up alone would leave it
    // set.
    UserData::showPopup = false;
    object().destroy();
}

void Tutorial1Controller::Next() {
    Sound::PlaySE("page", 1.0f);
    // Each page is looked up by itself, so a missing one does not stop the other from switching.
    if (rt::Object* a = popupGO->get("Tutorial1")) a->setActive(false);
    if (rt::Object* b = popupGO->get("Tutorial2")) b->setActive(true);
}

}  // namespace game

MW_REGISTER_TYPE(game::Tutorial1Controller, [](rt::TypeRegistry& t) {
    t.add<game::Tutorial1Controller>("Tutorial1Controller");
    t.addOperation<game::Tutorial1Controller>("Tutorial1Controller", "OnClickTutorial",
                                              &game::Tutorial1Controller::OnClickTutorial);
    t.addOperation<game::Tutorial1Controller>("Tutorial1Controller", "Next",
                                              &game::Tutorial1Controller::Next);
    t.addOperation<game::Tutorial1Controller>("Tutorial1Controller", "Hide",
                                              &game::Tutorial1Controller::Hide);
});
