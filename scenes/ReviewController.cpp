/*
 * Runs the review popup. OnActiveLayout collects the popup's objects into the static table and
 * sets the main text, and outside Japanese it relabels the title and buttons too. The ways out all
 * end in Hide(), which destroys the object; the review button opens the store page first, and the
 * not-show button first records the refusal in UserData.
 */
#include "scenes/ReviewController.h"

#include "core/Initializer.h"
#include "core/ObjectController.h"
#include "core/Registration.h"
#include "core/Sound.h"
#include "core/UserData.h"
#include "data/UiTexts.h"
#include "runtime/Label.h"
#include "scenes/URL.h"

namespace game {

ObjectTablePtr ReviewController::popupGO = std::make_shared<ObjectTable>();

namespace {
// A name that is not in the table, or an object with no label in either place, is skipped without
// a message.
void setLabel(const ObjectTable& table, const std::string& name, const std::string& text) {
    rt::Object* o = table.get(name);
    if (!o) return;
    // The words sit on the object itself or on its "Label" child (the buttons).
    rt::Label* l = o->getComponent<rt::Label>();
    if (!l) {
        if (rt::Object* child = o->find("Label")) l = child->getComponent<rt::Label>();
    }
    if (l) l->text = text;
}
}  // namespace

rt::Routine ReviewController::OnActiveLayout() {
    ObjectController::GetAllGameObject(object());
    popupGO = ObjectController::ObjectGO;
    const bool ja = Initializer::IsJapanese();
    setLabel(*popupGO, "Text", UiTexts::Get("Review.Text", ja));
    // In Japanese the title and buttons keep what the layout gave them. The call must come after
    // popupGO is assigned, because SetImageOverseas looks its objects up there.
    if (!ja) SetImageOverseas();
    co_await rt::nextFrame();
}

void ReviewController::SetImageOverseas() {
    setLabel(*popupGO, "Title", UiTexts::Get("Review.Title", false));
    setLabel(*popupGO, "ButtonReview", UiTexts::Get("Review.Button", false));
    setLabel(*popupGO, "ButtonLater", UiTexts::Get("Review.Later", false));
    setLabel(*popupGO, "ButtonNotShow", UiTexts::Get("Review.NotShow", false));
}

void ReviewController::OnClickButtonReview() {
    // Hide() leaves the object pending for a while, so a second tap can still arrive; without this
    // check it would open the store page again.
    if (object().destroyPending()) return;
    Sound::PlaySE("pyoko", 1.0f);
    URL::Open(URL::GetStoreURL());
    Hide();
}

void ReviewController::OnClickButtonNotShow() {
    if (object().destroyPending()) return;
    Sound::PlaySE("pyoko", 1.0f);
    UserData::SetGetNoReviewPopup(true);
    Hide();
}

void ReviewController::Hide() {
    object().destroy();
}

}  // namespace game

MW_REGISTER_TYPE(game::ReviewController, [](rt::TypeRegistry& t) {
    t.add<game::ReviewController>("ReviewController");
    t.addOperation<game::ReviewController>("ReviewController", "OnClickButtonReview",
                                           &game::ReviewController::OnClickButtonReview);
    t.addOperation<game::ReviewController>("ReviewController", "OnClickButtonNotShow",
                                           &game::ReviewController::OnClickButtonNotShow);
    // Hide is registered as an operation of its own, so the popup can be closed without recording
    // a refusal.
    t.addOperation<game::ReviewController>("ReviewController", "Hide",
                                           &game::ReviewController::Hide);
});
