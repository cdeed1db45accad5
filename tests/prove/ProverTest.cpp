// The prover on the real game with one rule deliberately broken in each case: the dead end
// the break makes is found, and the path printed for it leads there from a fresh save.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/UserData.h"
#include "game/GameManager.h"
#include "game/Items.h"
#include "runtime/Engine.h"
#include "tools/prove/Prover.h"

namespace game::prove {
namespace {


bool KeyInBag() {
    for (int s = 1; s <= 6; ++s) {
        if (UserData::GetItemNumber(s) == Item::kKey) return true;
    }
    return false;
}

struct BrokenRule {
    const char* name;
    long bound;  ///< states to expand: enough for the break's whole aftermath
    /// Installed as a frame hook on the booted game.
    std::function<void(rt::Engine&)> hook;
    /// True for every state the break strands the player in.
    std::function<bool(const Prover&, const Prover::State&)> stranded;
    const char* onPath;  ///< a move the shortest path to a dead end must contain
    /// Empty: the break can be avoided, so the start is no dead end. Otherwise the break lies
    /// on every way on, and the state it leaves is reported with this note.
    const char* note = "";
};

const BrokenRule kRules[] = {
    // Looking at the calendar with the key in the bag loses the key, as if it had been taken
    // without being stored: the safe never opens.
    {"AKeyLostFromTheBag", 1500,
     [](rt::Engine& e) {
         GameManager* gm = GameManager::Find(&e);
         if (!gm || !gm->detail || gm->detail->children().empty()) return;
         if (gm->detail->children().front()->name().rfind("Detail_Calendar", 0) != 0) return;
         if (KeyInBag()) gm->LostItem(Item::kKey);
     },
     [](const Prover& p, const Prover::State& s) {
         return p.Value(s, "GetItemSafeKey") == 1 && p.Value(s, "UseItemSafeKey") == 0;
     },
     "Room3/Key"},
    // The room left of the first one loses its arrows: a view that cannot be left.
    {"ARoomThatCannotBeLeft", 200,
     [](rt::Engine& e) {
         GameManager* gm = GameManager::Find(&e);
         if (!gm || UserData::nowRoomNumber != 0 || UserData::isDetail) return;
         for (const char* a : {"LeftButton", "RightButton", "DownButton"}) {
             if (rt::Object* o = gm->GO[a]) o->setActive(false);
         }
     },
     [](const Prover&, const Prover::State& s) { return s.view.room == 0; }, "arrow LeftButton"},
    // Using the key takes a second item count off the bag: the bag's count no longer matches
    // its slots, and as the safe is on the only way on, nothing can be finished at all.
    {"AnItemConsumedTwice", 1500,
     [](rt::Engine&) {
         if (UserData::GetFlag("UseItemSafeKey") && !UserData::GetFlag("BrokenTwice")) {
             UserData::SetFlag("BrokenTwice", true);
             UserData::SetInt("ItemCount", UserData::GetInt("ItemCount") - 1);
         }
     },
     [](const Prover&, const Prover::State&) { return true; }, "Detail_Safe/", "ItemCount"},
};

void PrintTo(const BrokenRule& r, std::ostream* os) {
    *os << r.name;
}

class ProverBrokenRule : public ::testing::TestWithParam<BrokenRule> {};

TEST_P(ProverBrokenRule, IsADeadEndWithThePathToIt) {
    const BrokenRule& rule = GetParam();
    Prover::Options o;
    o.assets = MW_PROVE_ASSETS;
    o.maxStates = rule.bound;
    o.showPaths = 3;
    o.rig = [&rule](rt::Engine& e) { e.addFrameHook([&e, &rule](float) { rule.hook(e); }); };
    Prover p(o);
    ASSERT_TRUE(p.Run());
    std::ostringstream report;
    p.Report(report);
    const auto& f = p.figures();
    ASSERT_FALSE(f.deadEnds.empty()) << report.str();
    int shown = f.deadEnds.front();
    if (*rule.note) {
        shown = -1;
        for (int id : f.deadEnds) {
            if (p.states()[static_cast<size_t>(id)].note.find(rule.note) != std::string::npos) {
                shown = id;
                break;
            }
        }
        ASSERT_GE(shown, 0) << "no dead end says " << rule.note << ":\n" << report.str();
    } else {
        EXPECT_NE(shown, 0) << "the start itself can still go on";
        // The first dead end printed is one the break made from a state that could go on.
        for (int id : f.deadEnds) {
            const auto& s = p.states()[static_cast<size_t>(id)];
            if (std::find(f.deadEnds.begin(), f.deadEnds.end(), s.parent) == f.deadEnds.end()) {
                shown = id;
                break;
            }
        }
    }
    for (int id : f.deadEnds)
        EXPECT_TRUE(rule.stranded(p, p.states()[static_cast<size_t>(id)]))
            << "dead end " << id << " is none of the break's making:\n"
            << report.str();
    // The shortest path is printed in full, and it goes through the break.
    const auto path = p.PathTo(shown);
    ASSERT_FALSE(path.empty());
    std::string printed;
    for (size_t i = 0; i < path.size(); ++i)
        printed += "    " + std::to_string(i + 1) + ". " + path[i] + "\n";
    EXPECT_NE(report.str().find(printed), std::string::npos) << report.str();
    EXPECT_NE(printed.find(rule.onPath), std::string::npos) << printed;
}

INSTANTIATE_TEST_SUITE_P(Cases, ProverBrokenRule, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::prove
