#include "core/LayoutController.h"

#include "core/BlackOutController.h"
#include "runtime/Engine.h"
#include "runtime/Object.h"

namespace game {

rt::Routine LayoutController::OnActiveLayout() {
    co_await rt::nextFrame();
}

void LayoutController::onEnable() {
    startRoutine(Activate());
}

rt::Routine LayoutController::Activate() {
    co_await rt::nextFrame();
    startRoutine(OnActiveLayout());
    co_await rt::nextFrame();
}

void LayoutController::ChangeScene(const std::string& sceneName) {
    rt::Engine* e = engine();
    // A scene whose files are still on their way (the web build's second download) is loaded,
    // and faded back over, only once they are there: the black holds meanwhile.
    BlackOutController::ToBlack(
        [sceneName, e] {
            if (e) e->loadScene(sceneName);
            BlackOutController::FromBlack();
        },
        [sceneName, e] { return !e || e->resources().sceneReady(sceneName); });
}

rt::Object* LayoutController::Find(const std::string& target) const {
    return object().find(target);
}

void LayoutController::Show(const std::string& target) const {
    if (rt::Object* o = Find(target)) o->setActive(true);
}

void LayoutController::Hide(const std::string& target) const {
    if (rt::Object* o = Find(target)) o->setActive(false);
}

}  // namespace game
