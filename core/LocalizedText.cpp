/*
 * Fills a label with the UI text of its id and registers the component, whose id comes from the
 * template's JSON.
 */
#include "core/LocalizedText.h"

#include "core/Initializer.h"
#include "core/Registration.h"
#include "data/UiTexts.h"
#include "runtime/Label.h"
#include "runtime/Object.h"

namespace game {

// The language is read at each activation, so a later change shows only after the object is
// enabled again.
void LocalizedText::onEnable() {
    if (auto* l = object().getComponent<rt::Label>())
        l->text = UiTexts::Get(id, Initializer::IsJapanese());
}

}  // namespace game

MW_REGISTER_TYPE(game::LocalizedText, [](rt::TypeRegistry& t) {
    t.add<game::LocalizedText>(
        "LocalizedText", {{"id", rt::Field::Text}},
        [](game::LocalizedText& c, const rt::Json& j) { c.id = j.value("id", std::string()); });
});
