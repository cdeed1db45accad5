#include "core/LocalizedText.h"

#include "core/Initializer.h"
#include "data/UiTexts.h"
#include "runtime/Label.h"
#include "runtime/Object.h"

namespace game {

void LocalizedText::onEnable() {
    if (auto* l = object().getComponent<rt::Label>())
        l->text = UiTexts::Get(id, Initializer::IsJapanese());
}

}  // namespace game
