/*
 * Gives the corridor ghost's controller its two door sounds and registers them, with the type
 * itself, under names in the type registry.
 */
#include "content/Room2GhostAnimationController.h"

#include "core/Registration.h"
#include "core/Sound.h"

namespace game {

void Room2GhostAnimationController::PlaySEDoorOpen() {
    Sound::PlaySE("door_open", 1.0f);
}
void Room2GhostAnimationController::PlaySEDoorClose() {
    Sound::PlaySE("doorclose", 1.0f);
}

}  // namespace game

MW_REGISTER_TYPE(game::Room2GhostAnimationController, [](rt::TypeRegistry& t) {
    game::AnimationController::Register<game::Room2GhostAnimationController>(
        t, "Room2GhostAnimationController");
    // The operation is registered under a plain string, separate from the member pointer, so
    // renaming the method does not change the registered name.
    t.addOperation<game::Room2GhostAnimationController>(
        "Room2GhostAnimationController", "PlaySEDoorOpen",
        &game::Room2GhostAnimationController::PlaySEDoorOpen);
    t.addOperation<game::Room2GhostAnimationController>(
        "Room2GhostAnimationController", "PlaySEDoorClose",
        &game::Room2GhostAnimationController::PlaySEDoorClose);
});
