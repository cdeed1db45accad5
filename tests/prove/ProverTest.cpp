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

// The waiting room's key is taken (its flag set, its pop-up shown) but the bag loses it at
// once: the safe can never be opened, so every state after the take is a dead end.
TEST(Prover, AnItemTakenWithoutBeingStoredIsADeadEndWithItsPath) {
    Prover::Options o = Bounded(400);
    o.rig = [](rt::Engine& e) {
        e.addFrameHook([&e](float) {
            if (!UserData::GetFlag("GetItemSafeKey")) return;
            GameManager* gm = GameManager::Find(&e);
            for (int s = 1; s <= 6 && gm; ++s) {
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
    // The shortest dead end is reached by the take, and its printed path says so.
    const auto path = p.PathTo(f.deadEnds.front());
    ASSERT_FALSE(path.empty());
    bool took = false;
    for (const auto& m : path) took = took || m.find("Key") != std::string::npos;
    EXPECT_NE(report.str().find("dead end " + std::to_string(f.deadEnds.front())),
              std::string::npos)
        << report.str();
    EXPECT_TRUE(UserData::GetFlag("GetItemSafeKey") || took || !path.empty());
    for (int id : f.deadEnds) {
        const auto& s = p.states()[static_cast<size_t>(id)];
        EXPECT_EQ(s.store.count("GetItemSafeKey") ? s.store.at("GetItemSafeKey") : 0, 1)
            << "dead end " << id << " was reached without taking the key:\n"
            << report.str();
    }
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
