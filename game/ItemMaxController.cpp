/*
 * Shows the bag-full message in the player's language when the pop-up's layout becomes active, and
 * destroys the pop-up when it is closed.
 */
#include "game/ItemMaxController.h"

#include "core/Initializer.h"
#include "core/ObjectController.h"
#include "core/Registration.h"
#include "data/UiTexts.h"
#include "runtime/Label.h"

namespace game {

ObjectTablePtr ItemMaxController::popupGO = std::make_shared<ObjectTable>();

rt::Routine ItemMaxController::OnActiveLayout() {
    ObjectController::GetAllGameObject(object());
    popupGO = ObjectController::ObjectGO;
    // A pop-up without a "Text" object or label keeps whatever text it was built with.
    if (rt::Object* o = popupGO->get("Text")) {
        if (auto* l = o->getComponent<rt::Label>())
            l->text = UiTexts::Get("ItemMax", Initializer::IsJapanese());
    }
    co_await rt::nextFrame();
}

// GameManager::IsItemMax opens its pop-up without raising UserData::showPopup, so there is no flag
// to lower here.
void ItemMaxController::Hide() {
    object().destroy();
}

}  // namespace game

MW_REGISTER_TYPE(game::ItemMaxController, [](rt::TypeRegistry& t) {
    t.add<game::ItemMaxController>("ItemMaxController");
    t.addOperation<game::ItemMaxController>("ItemMaxController", "Hide",
                                            &game::ItemMaxController::Hide);
});
