#pragma once

#include <string>

#include "content/CodeEntry.h"

namespace game {

/// A code puzzle entered by the order of its taps: position n of the entry is the n-th tap, so
/// its value names the button tapped ("Button<value>"), and the puzzle judges by itself once the
/// entry is whole.
class TapOrderEntry : public CodeEntry {
  public:
    std::string EntryButton(int /*position*/, int value) const override {
        return "Button" + std::to_string(value);
    }
    std::string JudgeButton() const override { return ""; }
};

}  // namespace game
