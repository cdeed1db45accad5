/*
 * Creates the one object table that DetailMemoController instances share through roomGO.
 */
#include "content/DetailMemoController.h"

namespace game {

ObjectTablePtr DetailMemoController::roomGO = std::make_shared<ObjectTable>();

}  // namespace game
