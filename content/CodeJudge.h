#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "core/UserData.h"

namespace game {

class GameManager;

/// The judging steps every code puzzle shares, so that each puzzle only says what its entry
/// is, when to judge it and what to do after a wrong one.
struct CodeJudge {
    std::string clearFlag;    ///< set when the entry is right ("TelQuestClear", …)
    std::string clearText;    ///< tap text of a right entry
    std::string failureText;  ///< tap text of a wrong entry; empty: a wrong entry says nothing

    /// The check step: false (nothing to judge) once the puzzle is solved; otherwise clears
    /// `isEpual` when the entry differs from the answer anywhere, and returns true.
    template <std::size_t N>
    bool Check(const std::array<int, N>& entry, const std::array<int, N>& answer,
               bool& isEpual) const {
        if (UserData::GetFlag(clearFlag)) return false;
        if (entry != answer) isEpual = false;
        return true;
    }

    /// The judge step: a right entry sets the clear flag and shows its line; a wrong one shows
    /// the failure line. Returns whether the entry was right; the caller resets its entry.
    bool Judge(bool isEpual, GameManager* gameManager) const;
};

}  // namespace game
