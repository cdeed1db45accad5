// The stage of the hint scene, worked out from a table of saves.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "core/UserData.h"
#include "hints/HintManager.h"
#include "tests/support/GameHarness.h"
#include "tests/unit/hints/HintChain.h"

namespace game::test {
namespace {

struct Save {
    std::string name;
    std::set<std::string> flags;
    int stage;
};

std::set<std::string> FirstFlags(int n) {
    return {kHintChain.begin(), kHintChain.begin() + n};
}

std::vector<Save> Saves() {
    std::vector<Save> saves;
    // Every boundary: the first n flags set, as play sets them.
    for (int n = 0; n <= 17; ++n)
        saves.push_back({"first " + std::to_string(n) + " flags", FirstFlags(n), n + 1});
    auto all = FirstFlags(17);
    auto cleared = all;
    cleared.insert("GameClear");
    saves.push_back({"every flag and the game cleared", cleared, 18});
    saves.push_back({"the game cleared on its own", {"GameClear"}, 1});
    // Each chain flag alone: only the first one moves the stage.
    for (int i = 0; i < 17; ++i)
        saves.push_back({kHintChain[i] + " alone", {kHintChain[i]}, i == 0 ? 2 : 1});
    saves.push_back({"breaker on, padlock shut", {"UseItemPliers", "SwitchChange"}, 2});
    // A gap: the earliest unfinished stage wins, whatever comes after it.
    auto gap = FirstFlags(10);
    gap.erase("DeskQuestClear");
    saves.push_back({"desk unsolved, later flags set", gap, 4});
    auto lastMissing = FirstFlags(17);
    lastMissing.erase("SafeQuestClear");
    saves.push_back({"safe unsolved, sake poured", lastMissing, 16});
    saves.push_back(
        {"unrelated flags", {"GodShelfQuestClear", "GetItemLiquor", "TelQuestClear"}, 1});
    return saves;
}

TEST(HintStage, FollowsTheSaveFlagsAlone) {
    GameHarness h;
    for (const Save& save : Saves()) {
        UserData::DeleteAll();
        for (const auto& f : save.flags) UserData::SetFlag(f, true);
        EXPECT_EQ(HintManager::showHintNumber(), save.stage) << save.name;
    }
}

TEST(HintStage, AFlagStoredAsAnythingButOneIsNotSet) {
    GameHarness h;
    UserData::SetInt("UseItemPliers", 2);
    EXPECT_EQ(HintManager::showHintNumber(), 1);
    UserData::SetInt("UseItemPliers", 1);
    UserData::SetInt("MedicineBoxKeyQuestClear", -1);
    EXPECT_EQ(HintManager::showHintNumber(), 2);
}

}  // namespace
}  // namespace game::test
