#pragma once

#include "content/ViewTable.h"

namespace game {

/// The entrance. Its objects and puzzle come with the end of the game; for now the room shows and
/// leads right, to the reception.
class Room0Controller : public ViewTable<Room0Controller> {
  protected:
    bool IsRoom() const override { return true; }
    bool FreshRegistry() const override { return true; }
};

}  // namespace game
