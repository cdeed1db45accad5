#include "game/TapTextOnClick.h"

#include "core/ClickEvent.h"
#include "core/Registration.h"
#include "game/GameManager.h"

namespace game {

void TapTextOnClick::start() {
    // The game scene's controller is looked up at the tap, as a view's handlers reach it.
    ClickEvent::SetOnClickEvent(object(), [textId = id, e = engine()] {
        if (GameManager* gm = GameManager::Find(e)) gm->ShowTapText(textId);
    });
}

}  // namespace game

MW_REGISTER_TYPE(game::TapTextOnClick, [](rt::TypeRegistry& t) {
    t.add<game::TapTextOnClick>(
        "TapTextOnClick", {{"id", rt::Field::Text}},
        [](game::TapTextOnClick& c, const rt::Json& j) { c.id = j.value("id", std::string()); });
});
