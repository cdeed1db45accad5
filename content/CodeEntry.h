#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace game {

/// What a code puzzle shows of itself to a tool that enters a setting the way a player would:
/// the settings it accepts, the entry it holds now, and which of its objects change and judge
/// the entry. Read-only: entering still goes through the puzzle's own tap targets.
class CodeEntry {
  public:
    virtual ~CodeEntry() = default;
    /// Every setting the puzzle accepts; position 0 is unused, as in the puzzles' own arrays.
    virtual std::vector<std::vector<int>> AcceptedSettings() const = 0;
    /// The entry held now, in the same shape.
    virtual std::vector<int> HeldEntry() const = 0;
    /// The object a tap on which moves position `position` of the entry towards `value`; most
    /// puzzles have a button a position, "Button<position>", each tap stepping its value.
    virtual std::string EntryButton(int position, int /*value*/) const {
        return "Button" + std::to_string(position);
    }
    /// The object whose tap judges the entry ("ButtonOK" in most puzzles); empty when the puzzle
    /// judges by itself.
    virtual std::string JudgeButton() const { return "ButtonOK"; }
    /// The flag a right entry sets.
    virtual std::string ClearFlag() const = 0;

  protected:
    template <std::size_t N>
    static std::vector<int> Values(const std::array<int, N>& a) {
        return {a.begin(), a.end()};
    }
};

}  // namespace game
