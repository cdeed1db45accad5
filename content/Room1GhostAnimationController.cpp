/*
 * Registers the reception ghost's animation controller with the type registry under its class
 * name.
 */
#include "content/Room1GhostAnimationController.h"

#include "core/Registration.h"

MW_REGISTER_TYPE(game::Room1GhostAnimationController, [](rt::TypeRegistry& t) {
    game::AnimationController::Register<game::Room1GhostAnimationController>(
        t, "Room1GhostAnimationController");
});
