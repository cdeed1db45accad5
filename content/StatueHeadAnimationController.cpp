/*
 * Registers the bust's animation controller with the type registry under its class name.
 */
#include "content/StatueHeadAnimationController.h"

#include "core/Registration.h"

MW_REGISTER_TYPE(game::StatueHeadAnimationController, [](rt::TypeRegistry& t) {
    game::AnimationController::Register<game::StatueHeadAnimationController>(
        t, "StatueHeadAnimationController");
});
