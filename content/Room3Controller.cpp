#include "content/Room3Controller.h"

namespace game {

ObjectTablePtr Room3Controller::roomGO = std::make_shared<ObjectTable>();

}  // namespace game
