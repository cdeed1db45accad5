/*
 * Plays the closing sound when SetSoundFinish is called; the operation is registered by name, and
 * the class keeps no state between calls.
 */
#include "scenes/EndAnimationController.h"

#include "core/Registration.h"
#include "core/Sound.h"

namespace game {

void EndAnimationController::SetSoundFinish() {
    Sound::PlaySE("Owari", 1.0f);
}

}  // namespace game

MW_REGISTER_TYPE(game::EndAnimationController, [](rt::TypeRegistry& t) {
    t.add<game::EndAnimationController>("EndAnimationController");
    t.addOperation<game::EndAnimationController>("EndAnimationController", "SetSoundFinish",
                                                 &game::EndAnimationController::SetSoundFinish);
});
