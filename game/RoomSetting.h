#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/RoomSettingBase.h"

namespace game {

class TsvTable;

/// The room table: the twelve rooms by number, read from data/rooms.tsv. Room names, arrow
/// codes and the room graph live there, so that a new room is a row rather than code.
class RoomSetting {
  public:
    /// Fills the table from `table`; returns a message naming the row for a malformed one
    /// (that row is left out, the others are kept).
    std::optional<std::string> Load(const TsvTable& table);

    /// The room `roomNumber`, or nullptr when the table has no such room.
    const RoomSettingBase* Get(int roomNumber) const;
    /// The room's name in the device language; empty for an unknown room.
    std::string RoomName(int roomNumber, bool japanese) const;
    /// True when room `from` leads to room `to` by an arrow or a door.
    bool Leads(int from, int to) const;
    int Count() const { return static_cast<int>(rooms_.size()); }

  private:
    std::vector<RoomSettingBase> rooms_;
};

}  // namespace game
