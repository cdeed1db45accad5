/*
 * Turns the game-over animation's events into the shared UserData::isAnimation flag, a sound and a
 * scene change. StartAnimation raises the flag; EndAnimation, ChangeSceneGameOver and onDisable
 * all lower it, so it does not depend on a single event arriving.
 */
#include "scenes/GameOverAnimationController.h"

#include "core/BlackOutController.h"
#include "core/Registration.h"
#include "core/Sound.h"
#include "core/UserData.h"
#include "runtime/Engine.h"

namespace game {

void GameOverAnimationController::StartAnimation() {
    UserData::isAnimation = true;
}

void GameOverAnimationController::EndAnimation() {
    UserData::isAnimation = false;
}

void GameOverAnimationController::SetSoundStupid() {
    Sound::PlaySE("stupid", 1.0f);
}

void GameOverAnimationController::ChangeSceneGameOver() {
    UserData::isAnimation = false;
    // Both flags are reset before the black-out is requested, so they are already false when the
    // callback loads the next scene.
    UserData::SetFlag("OnClickSwitch", false);
    UserData::SetFlag("GetItemSkull", false);
    // The same black-out scene change as a layout's.
    BlackOutController::ToBlack([e = engine()] {
        if (e) e->loadScene("MovieAdBeforeScene");
        // This stands outside the engine check so that the black-out is lifted even if no scene
        // was loaded.
        BlackOutController::FromBlack();
    });
}

void GameOverAnimationController::onDisable() {
    UserData::isAnimation = false;
}

}  // namespace game

MW_REGISTER_TYPE(game::GameOverAnimationController, [](rt::TypeRegistry& t) {
    t.add<game::GameOverAnimationController>("GameOverAnimationController");
    t.addOperation<game::GameOverAnimationController>(
        "GameOverAnimationController", "StartAnimation",
        &game::GameOverAnimationController::StartAnimation);
    t.addOperation<game::GameOverAnimationController>(
        "GameOverAnimationController", "EndAnimation",
        &game::GameOverAnimationController::EndAnimation);
    t.addOperation<game::GameOverAnimationController>(
        "GameOverAnimationController", "SetSoundStupid",
        &game::GameOverAnimationController::SetSoundStupid);
    t.addOperation<game::GameOverAnimationController>(
        "GameOverAnimationController", "ChangeSceneGameOver",
        &game::GameOverAnimationController::ChangeSceneGameOver);
    // ShowText and HideText have empty bodies but are registered all the same, so their names
    // still resolve to an operation.
    t.addOperation<game::GameOverAnimationController>("GameOverAnimationController", "ShowText",
                                                      &game::GameOverAnimationController::ShowText);
    t.addOperation<game::GameOverAnimationController>("GameOverAnimationController", "HideText",
                                                      &game::GameOverAnimationController::HideText);
});
