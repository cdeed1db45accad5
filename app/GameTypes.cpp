#include "app/GameTypes.h"

#include "core/Registration.h"
#include "data/Settings.h"
#include "data/UiTexts.h"

namespace game {

// Every class registers itself beside its own code (core/Registration.h); this is only the
// entry point the app and the tests call.
void RegisterGameTypes(rt::TypeRegistry& types) {
    Registration::RegisterAll(types);
}

void ResetGameStatics() {
    Registration::ResetAll();
    // The data tables sit below the layer that registers, so they are reset here.
    Settings::resetStatics();
    UiTexts::resetStatics();
}

}  // namespace game
