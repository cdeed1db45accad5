/*
 * Registers the boss cat's animation type by name, together with the four shared keyframe
 * operations.
 */
#include "content/BossCatR5AnimationController.h"

#include "core/Registration.h"

MW_REGISTER_TYPE(game::BossCatR5AnimationController, [](rt::TypeRegistry& t) {
    game::AnimationController::Register<game::BossCatR5AnimationController>(
        t, "BossCatR5AnimationController");
});
