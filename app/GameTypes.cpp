#include "app/GameTypes.h"

#include "ads/AdController.h"
#include "core/Registration.h"
#include "core/Sound.h"
#include "core/UserData.h"
#include "data/AdSettings.h"
#include "data/DataSource.h"
#include "data/Settings.h"
#include "data/UiTexts.h"
#include "runtime/Engine.h"
#include "scenes/URL.h"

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
    DataSource::resetStatics();
}

// Game code reaches its run through its components' engine() or what its caller passes; only
// these static entry points, called from anywhere, are given the run here.
void BindGameStatics(rt::Engine& engine) {
    UserData::Bind(&engine.prefs());
    Sound::Bind(&engine);
    DataSource::Bind(&engine.resources(), &engine.log());
    AdController::Bind(&engine);
    URL::Bind(&engine);
}

}  // namespace game
