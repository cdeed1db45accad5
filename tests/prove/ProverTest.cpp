// The prover on the real game with one rule deliberately broken in each case: the dead end
// the break makes is found, and the path printed for it leads there from a fresh save.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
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
     [](const Prover& p, const Prover::State& s) { return p.viewOf(s).room == 0; },
     "arrow LeftButton"},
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
            if (p.noteOf(p.states()[static_cast<size_t>(id)]).find(rule.note) !=
                std::string::npos) {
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

namespace game::prove {
namespace {

Prover::Options Bounded(long states, int jobs) {
    Prover::Options o;
    o.assets = MW_PROVE_ASSETS;
    o.maxStates = states;
    o.jobs = jobs;
    return o;
}

// Two searches that must agree: the same states in the same order, the same moves between
// them, the same paths and the same findings.
void ExpectSameSearch(const Prover& one, const Prover& other) {
    const auto &a = one.figures(), &b = other.figures();
    EXPECT_EQ(a.states, b.states);
    EXPECT_EQ(a.expanded, b.expanded);
    EXPECT_EQ(a.moves, b.moves);
    EXPECT_EQ(a.deadEnds, b.deadEnds);
    EXPECT_EQ(a.neverGiven, b.neverGiven);
    EXPECT_EQ(a.neverUsed, b.neverUsed);
    EXPECT_EQ(a.silentObjects, b.silentObjects);
    EXPECT_EQ(a.tapTextsNeverShown, b.tapTextsNeverShown);
    EXPECT_EQ(a.viewsNeverOpened, b.viewsNeverOpened);
    EXPECT_EQ(a.keysNeverRead, b.keysNeverRead);
    EXPECT_EQ(a.keysLiveIn, b.keysLiveIn);
    ASSERT_EQ(one.states().size(), other.states().size());
    for (size_t i = 0; i < one.states().size(); ++i) {
        const auto &s = one.states()[i], &t = other.states()[i];
        EXPECT_EQ(s.parent, t.parent) << "state " << i;
        EXPECT_EQ(one.Via(s), other.Via(t)) << "state " << i;
        EXPECT_EQ(one.Next(static_cast<int>(i)), other.Next(static_cast<int>(i))) << "state " << i;
        EXPECT_TRUE(one.viewOf(s) == other.viewOf(t)) << "state " << i;
        for (const char* key : {"ItemCount", "Item1", "Item2", "GetItemBattery", "UseItemPliers"})
            EXPECT_EQ(one.Value(s, key), other.Value(t, key)) << "state " << i << " " << key;
        EXPECT_EQ(one.PathTo(static_cast<int>(i)), other.PathTo(static_cast<int>(i)));
    }
}

// Worker processes expand a layer's states apart and the search merges them in order: the
// states, the moves between them and the dead ends are those one process finds.
TEST(ProverJobs, SameSearchWithOneAndThreeJobs) {
    Prover one(Bounded(400, 1)), three(Bounded(400, 3));
    ASSERT_TRUE(one.Run());
    ASSERT_TRUE(three.Run());
    EXPECT_EQ(one.figures().rebuilds, three.figures().rebuilds);
    EXPECT_EQ(one.figures().replays, three.figures().replays);
    ExpectSameSearch(one, three);
}

// An expansion taken from an earlier one that read the same keys is the one the game would have
// played: the search is the same as one that plays every expansion, with fewer rebuilds.
TEST(ProverMemo, RememberedExpansionsChangeNothingFound) {
    Prover::Options off = Bounded(1500, 3);
    off.remember = false;
    Prover played(off), remembered(Bounded(1500, 3));
    ASSERT_TRUE(played.Run());
    ASSERT_TRUE(remembered.Run());
    EXPECT_EQ(played.figures().memoHits, 0);
    EXPECT_GT(remembered.figures().memoHits, 100);
    EXPECT_LT(remembered.figures().rebuilds, played.figures().rebuilds);
    ExpectSameSearch(played, remembered);
}

// A key the game writes and never reads changes no move: it is left out of the state, so a
// save that also counts frames has the states of one that does not.
TEST(ProverKeys, AKeyNeverReadMakesNoStates) {
    Prover plain(Bounded(300, 1));
    ASSERT_TRUE(plain.Run());
    Prover::Options o = Bounded(300, 1);
    o.rig = [](rt::Engine& e) {
        e.addFrameHook([&e](float) {
            e.prefs().set(
                "FramesSeen",
                (e.prefs().values().count("FramesSeen") ? e.prefs().values().at("FramesSeen") : 0) +
                    1);
        });
    };
    Prover noisy(o);
    ASSERT_TRUE(noisy.Run());
    EXPECT_EQ(noisy.figures().states, plain.figures().states);
    EXPECT_EQ(noisy.figures().moves, plain.figures().moves);
    EXPECT_TRUE(noisy.figures().keysNeverRead.count("FramesSeen"));
    EXPECT_EQ(noisy.figures().splits, 0);
}

// A key first read late: the moves that had been merged for differing in it get states of
// their own, and the key counts from then on.
TEST(ProverKeys, AKeyFirstReadLateSplitsTheStatesItMerged) {
    Prover::Options o = Bounded(600, 1);
    o.rig = [](rt::Engine& e) {
        e.addFrameHook([&e](float) {
            // The calendar marks itself seen; once the battery is found the mark is looked at.
            const auto& values = e.prefs().values();
            auto battery = values.find("GetItemBattery");
            if (battery != values.end() && battery->second == 1)
                (void)e.prefs().get("CalendarSeen");
            GameManager* gm = GameManager::Find(&e);
            if (!gm || !gm->detail || gm->detail->children().empty()) return;
            if (gm->detail->children().front()->name().rfind("Detail_Calendar", 0) == 0)
                e.prefs().set("CalendarSeen", 1);
        });
    };
    Prover p(o);
    ASSERT_TRUE(p.Run());
    const auto& f = p.figures();
    EXPECT_FALSE(f.keysNeverRead.count("CalendarSeen"));
    EXPECT_GT(f.splits, 0);
    EXPECT_TRUE(f.deadEnds.empty());
    // Twins: the same view and save but for the mark, each a state of its own; and every
    // state, split off or not, is reached by a move of its parent.
    std::map<std::pair<int, std::vector<std::pair<int32_t, int32_t>>>, std::set<int32_t>> marks;
    for (size_t i = 0; i < p.states().size(); ++i) {
        const auto& s = p.states()[i];
        if (s.parent >= 0) {
            const auto next = p.Next(s.parent);
            EXPECT_TRUE(std::any_of(next.begin(), next.end(),
                                    [i](const auto& e) { return e.first == static_cast<int>(i); }))
                << "state " << i << " is not reached from its parent " << s.parent;
        }
        if (s.kind != Prover::Kind::Play) continue;
        auto save = p.saveOf(s);
        save.erase(std::remove_if(save.begin(), save.end(),
                                  [&p](const auto& kv) {
                                      return p.keyName(kv.first) == "CalendarSeen" ||
                                             kv.second == 0;
                                  }),
                   save.end());
        marks[{s.view * 100000 + s.surface, save}].insert(p.Value(s, "CalendarSeen"));
    }
    EXPECT_TRUE(std::any_of(marks.begin(), marks.end(),
                            [](const auto& m) { return m.second.size() == 2; }));
    // Told how many states each key keeps apart: the mark's twins come together without it,
    // and a key the game never read (counted by no state) is not named.
    std::vector<int> play;
    for (size_t i = 0; i < p.states().size(); ++i) {
        if (p.states()[i].kind == Prover::Kind::Play) play.push_back(static_cast<int>(i));
    }
    const auto apart = p.StatesWithoutEachKey(play);
    const long twins = std::count_if(marks.begin(), marks.end(),
                                     [](const auto& m) { return m.second.size() == 2; });
    ASSERT_TRUE(apart.count("CalendarSeen"));
    EXPECT_LE(apart.at("CalendarSeen"), static_cast<long>(play.size()) - twins);
    ASSERT_FALSE(f.keysNeverRead.empty());
    for (const std::string& key : f.keysNeverRead) EXPECT_FALSE(apart.count(key)) << key;
    for (const auto& [key, n] : apart) EXPECT_LE(n, static_cast<long>(play.size())) << key;
    // States of different views stay apart whatever key is taken out.
    std::vector<int> oneEach;
    std::set<int> viewsTaken;
    for (int id : play) {
        if (viewsTaken.insert(p.states()[static_cast<size_t>(id)].view).second)
            oneEach.push_back(id);
    }
    for (const auto& [key, n] : p.StatesWithoutEachKey(oneEach))
        EXPECT_EQ(n, static_cast<long>(oneEach.size())) << key;
}

}  // namespace
}  // namespace game::prove
