#pragma once

#include <string>
#include <vector>

namespace game {

/// One room of the room table (assets/data/rooms.tsv): its names, the arrow code its view passes
/// to `SetArrow`, and where its arrows and doors lead (−1: nowhere).
struct RoomSettingBase {
    int roomNumber = -1;
    std::string roomName;
    std::string roomName_en;
    std::string arrow;
    int left = -1;
    int right = -1;
    int down = -1;
    std::vector<int> doors;
};

}  // namespace game
