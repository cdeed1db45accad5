#include "content/Room0Controller.h"

namespace game {

// The entrance's objects and puzzle come with the end of the game; the room already shows and
// leads right to the reception.
ObjectTablePtr Room0Controller::roomGO = std::make_shared<ObjectTable>();

}  // namespace game
