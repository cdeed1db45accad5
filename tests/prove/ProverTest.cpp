// The prover on the real game with one rule deliberately broken: the dead end it makes is
// found, and the path printed for it leads there from a fresh save.
#include <gtest/gtest.h>

#include <sstream>

#include "core/UserData.h"
#include "game/GameManager.h"
#include "game/Items.h"
#include "runtime/Engine.h"
#include "tools/prove/Prover.h"

namespace game::prove {
namespace {

Prover::Options Bounded(long states) {
    Prover::Options o;
    o.assets = MW_PROVE_ASSETS;
    o.maxStates = states;
    o.showPaths = 3;
    return o;
}

// A broken rule: looking at the calendar with the key in the bag loses the key (the bag
// forgets it, as if it had been taken without being stored). The safe then never opens, so
// every state after that look is a dead end, while the start and every state before it can
// still go on.
TEST(Prover, AKeyLostFromTheBagIsADeadEndWithThePathToIt) {
    Prover::Options o = Bounded(1500);
    o.rig = [](rt::Engine& e) {
        e.addFrameHook([&e](float) {
            GameManager* gm = GameManager::Find(&e);
            if (!gm || !gm->detail || gm->detail->children().empty()) return;
            if (gm->detail->children().front()->name().rfind("Detail_Calendar", 0) != 0) return;
            for (int s = 1; s <= 6; ++s) {
                if (UserData::GetItemNumber(s) == Item::kKey) gm->LostItem(Item::kKey);
            }
        });
    };
    Prover p(o);
    ASSERT_TRUE(p.Run());
    std::ostringstream report;
    p.Report(report);
    const auto& f = p.figures();
    ASSERT_FALSE(f.deadEnds.empty()) << report.str();
    EXPECT_NE(f.deadEnds.front(), 0) << "the start itself can still go on";
    for (int id : f.deadEnds) {
        const auto& s = p.states()[static_cast<size_t>(id)];
        auto flag = [&](const char* k) { return s.store.count(k) ? s.store.at(k) : 0; };
        EXPECT_EQ(flag("GetItemSafeKey"), 1) << "dead end " << id << " without the key taken";
        EXPECT_EQ(flag("UseItemSafeKey"), 0) << "dead end " << id << " after the safe opened";
    }
    // The shortest path printed takes the key and then looks at the calendar.
    const auto path = p.PathTo(f.deadEnds.front());
    ASSERT_FALSE(path.empty());
    std::string printed;
    for (size_t i = 0; i < path.size(); ++i)
        printed += "    " + std::to_string(i + 1) + ". " + path[i] + "\n";
    EXPECT_NE(report.str().find(printed), std::string::npos) << report.str();
    EXPECT_NE(printed.find("Room3/Key"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Calendar"), std::string::npos) << printed;
}

// The same bounded search on the game as it is finds no dead end.
TEST(Prover, TheGameAsItIsHasNoDeadEndInTheFirstStates) {
    Prover p(Bounded(120));
    ASSERT_TRUE(p.Run());
    std::ostringstream report;
    p.Report(report);
    EXPECT_TRUE(p.figures().deadEnds.empty()) << report.str();
    EXPECT_GT(p.figures().expanded, 0);
}

}  // namespace
}  // namespace game::prove
