/*
 * Reads the room table into a list and answers questions about names and exits. Unlike the item
 * table, it keeps the good rows and gathers one message per bad row. Get is the lookup that the
 * other queries build on, and Load uses it as well to detect repeated room numbers.
 */
#include "game/RoomSetting.h"

#include <algorithm>
#include <sstream>

#include "data/TsvTable.h"

namespace game {

namespace {

const std::string& cell(const TsvTable::Row& row, const char* column) {
    return row.at(column);
}

// Leaves `out` untouched on failure.
bool parseInt(const std::string& s, int& out) {
    const auto v = TsvTable::ParseInt(s);
    if (v) out = *v;
    return v.has_value();
}

}  // namespace

// Replaces the old contents, which makes pointers handed out earlier by Get invalid. A missing
// column stops the load with an empty table.
std::optional<std::string> RoomSetting::Load(const TsvTable& table) {
    rooms_.clear();
    for (const char* column :
         {"roomNumber", "roomName", "roomName_en", "arrow", "left", "right", "down", "doors"}) {
        const auto& have = table.columns();
        if (std::find(have.begin(), have.end(), column) == have.end())
            return std::string("data/rooms.tsv: line 1: the header has no column \"") + column +
                   "\"";
    }
    std::string problems;
    int line = 1;
    for (const auto& row : table.rows()) {
        ++line;
        RoomSettingBase r;
        // Exits only have to be whole numbers, since -1 means no exit, but a room's own number
        // can't be negative.
        bool ok = parseInt(cell(row, "roomNumber"), r.roomNumber) && r.roomNumber >= 0 &&
                  parseInt(cell(row, "left"), r.left) && parseInt(cell(row, "right"), r.right) &&
                  parseInt(cell(row, "down"), r.down);
        std::istringstream doors(cell(row, "doors"));
        // Doors are separated by spaces: "3 7" gives 3 and 7, while "3 x" or "-1" rejects the
        // whole row.
        for (std::string d; ok && doors >> d;) {
            int n = -1;
            ok = parseInt(d, n) && n >= 0;
            r.doors.push_back(n);
        }
        // For a repeated room number the first row is kept. Get is only asked once the number has
        // parsed.
        if (!ok || Get(r.roomNumber)) {
            problems += "data/rooms.tsv:" + std::to_string(line) +
                        ": expected a new room number, left, right and down as whole numbers and "
                        "doors as room numbers\n";
            continue;
        }
        r.roomName = cell(row, "roomName");
        r.roomName_en = cell(row, "roomName_en");
        r.arrow = cell(row, "arrow");
        rooms_.push_back(std::move(r));
    }
    if (problems.empty()) return std::nullopt;
    // Drops the line break after the last message.
    problems.pop_back();
    return problems;
}

// The pointer refers into the room list and stays valid only until the next Load.
const RoomSettingBase* RoomSetting::Get(int roomNumber) const {
    for (const auto& r : rooms_)
        if (r.roomNumber == roomNumber) return &r;
    return nullptr;
}

std::string RoomSetting::RoomName(int roomNumber, bool japanese) const {
    const RoomSettingBase* r = Get(roomNumber);
    if (!r) return {};
    // A room without an English name falls back to the Japanese one.
    return japanese || r->roomName_en.empty() ? r->roomName : r->roomName_en;
}

bool RoomSetting::Leads(int from, int to) const {
    const RoomSettingBase* r = Get(from);
    // Without the test for a negative target, -1 would match every unused exit and count as a
    // connection.
    if (!r || to < 0) return false;
    return r->left == to || r->right == to || r->down == to ||
           std::find(r->doors.begin(), r->doors.end(), to) != r->doors.end();
}

}  // namespace game
