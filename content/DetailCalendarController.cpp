/*
 * Creates the object table that the calendar view's roomGO points to.
 */
#include "content/DetailCalendarController.h"

namespace game {

ObjectTablePtr DetailCalendarController::roomGO = std::make_shared<ObjectTable>();

}  // namespace game
