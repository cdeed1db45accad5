#include "app/GameTypes.h"

#include "core/Registration.h"
#include "core/Sound.h"
#include "core/UserData.h"
#include "data/AdSettings.h"
#include "data/Settings.h"
#include "data/UiTexts.h"
#include "runtime/Engine.h"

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
    AdSettings::resetStatics();
    UiTexts::resetStatics();
}

void BindGameStatics(rt::Engine& engine) {
    UserData::Bind(&engine.prefs());
    Sound::Bind(&engine);
}

}  // namespace game
