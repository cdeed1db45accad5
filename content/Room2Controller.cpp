#include "content/Room2Controller.h"

#include "runtime/Engine.h"

namespace game {

ObjectTablePtr Room2Controller::roomGO = std::make_shared<ObjectTable>();

void Room2Controller::BeforeActivation() {
    // Every showing of the corridor is counted in the usage statistics.
    if (auto* stats = rt::Engine::current()->services().analytics) stats->logEvent("Room2");
}

}  // namespace game
