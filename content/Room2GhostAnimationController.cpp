#include "content/Room2GhostAnimationController.h"

#include "core/Sound.h"

namespace game {

void Room2GhostAnimationController::PlaySEDoorOpen() {
    Sound::PlaySE("door_open", 1.0f);
}
void Room2GhostAnimationController::PlaySEDoorClose() {
    Sound::PlaySE("doorclose", 1.0f);
}

}  // namespace game
