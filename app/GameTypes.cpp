#include "app/GameTypes.h"

#include "core/AtlasSprite.h"
#include "core/BlackOutController.h"
#include "core/ObjectController.h"
#include "core/Sound.h"
#include "core/UserData.h"
#include "data/Settings.h"
#include "runtime/TypeRegistry.h"
#include "scenes/BootManager.h"
#include "scenes/Initializer.h"
#include "scenes/TitleManager.h"

namespace game {

void RegisterGameTypes(rt::TypeRegistry& types) {
    types.add<BlackOutController>("BlackOutController");
    types.add<Initializer>("Initializer");
    types.add<BootManager>("BootManager");
    types.add<TitleManager>("TitleManager");
    types.addOperation<TitleManager>("TitleManager", "OnClickStart", &TitleManager::OnClickStart);
}

void ResetGameStatics() {
    UserData::resetStatics();
    ObjectController::resetStatics();
    BlackOutController::resetStatics();
    Sound::resetStatics();
    Initializer::resetStatics();
    BootManager::resetStatics();
    Settings::resetStatics();
}

}  // namespace game
