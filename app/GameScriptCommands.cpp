#include "app/GameScriptCommands.h"

#include "core/BlackOutController.h"
#include "core/UserData.h"
#include "runtime/ScriptDriver.h"

namespace game {

void AddGameScriptCommands(rt::ScriptDriver& driver) {
    driver.addBusyCheck("a black-out", [] { return BlackOutController::isBlackOuting; });
    driver.addBusyCheck("an animation", [] { return UserData::isAnimation; });
}

}  // namespace game
