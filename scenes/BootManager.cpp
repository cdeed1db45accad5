/*
 * Polls the initializer once per frame from a routine, then requests the first scene and ends its
 * own object.
 */
#include "scenes/BootManager.h"

#include "core/Initializer.h"
#include "core/Registration.h"
#include "runtime/Engine.h"

namespace game {

std::string BootManager::firstScene = "TitleScene";

void BootManager::start() {
    object().setPersistent(true);
    startRoutine(WaitInitialize());
}

rt::Routine BootManager::WaitInitialize() {
    while (!Initializer::isInitialized) co_await rt::nextFrame();
    engine()->loadScene(firstScene);
    // The object was made persistent in start(), so it is removed explicitly once its work is
    // done.
    object().destroy();
}

void BootManager::resetStatics() {
    firstScene = "TitleScene";
}

}  // namespace game

MW_REGISTER_TYPE(game::BootManager,
                 [](rt::TypeRegistry& t) { t.add<game::BootManager>("BootManager"); });
