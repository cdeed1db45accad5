// The prover's packed saves and its number index: what goes in comes out, each save once.
#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/prove/IdIndex.h"
#include "tools/prove/SaveStore.h"

namespace game::prove {
namespace {

using Save = SaveStore::Save;

// Values at the edges of what a variable-length number holds, keys far apart and side by side.
TEST(SaveStore, GivesBackWhatWasKeptAndEachSaveOnce) {
    const std::vector<Save> saves = {
        {},
        {{0, 0}},
        {{0, 1}, {1, -1}, {2, 127}, {3, 128}, {500, -129}},
        {{7, INT32_MAX}, {8, INT32_MIN + 1}, {100000, 0}},
        {{0, 1}, {1, -1}, {2, 127}, {3, 128}, {500, -128}},  // differs in the last value only
        {{0, 1}, {1, -1}, {2, 127}, {3, 128}},               // a prefix of the third
    };
    SaveStore store;
    std::vector<int> ids;
    for (const Save& s : saves) ids.push_back(store.Intern(s));
    ASSERT_EQ(store.size(), saves.size());
    for (size_t i = 0; i < saves.size(); ++i) {
        EXPECT_EQ(store.Get(ids[i]), saves[i]) << "save " << i;
        EXPECT_EQ(store.Intern(saves[i]), ids[i]) << "save " << i << " kept twice";
        EXPECT_EQ(store.Lookup(saves[i]), ids[i]) << "save " << i;
        for (const auto& [k, v] : saves[i]) EXPECT_EQ(store.Find(ids[i], k), v);
        EXPECT_EQ(store.Find(ids[i], 499), SaveStore::kAbsent);
        EXPECT_EQ(store.Find(ids[i], 200000), SaveStore::kAbsent);
    }
    EXPECT_EQ(store.Lookup({{0, 1}, {1, -1}, {2, 127}, {3, 129}}), -1);  // looked up, not kept
    EXPECT_EQ(store.size(), saves.size());
    EXPECT_THROW(store.Intern({{3, 1}, {2, 1}}), std::logic_error);
}

// Enough saves to fill several blocks, so some end where a block does; and enough numbers
// that the index grows many times.
TEST(SaveStore, ManySavesAcrossBlocksStayApart) {
    std::mt19937 random(7);
    SaveStore store;
    std::vector<Save> kept;
    for (int i = 0; i < 200000; ++i) {
        Save s;
        for (int32_t k = 0; k < 120; ++k) {
            if (random() % 3 == 0) s.emplace_back(k, static_cast<int32_t>(random() % 100000) - 50);
        }
        s.emplace_back(1000, i);  // every save differs
        kept.push_back(s);
        ASSERT_EQ(store.Intern(s), i);
    }
    EXPECT_GT(store.bytes(), size_t{32} << 20);  // more than one block
    for (int i = 0; i < 200000; i += 997) {
        EXPECT_EQ(store.Get(i), kept[static_cast<size_t>(i)]);
        EXPECT_EQ(store.Intern(kept[static_cast<size_t>(i)]), i);
    }
}

// Side by side: every key of either save once, in order, with 0 for the one that lacks it,
// and the walk stops where the visit says.
TEST(SaveStore, ZipWalksTwoSavesSideBySide) {
    SaveStore store;
    const int empty = store.Intern({});
    const int a = store.Intern({{0, 5}, {2, -1}, {9, 3}, {300, 7}});
    const int b = store.Intern({{2, -1}, {3, 4}, {300, 8}, {301, 1}});
    using Row = std::tuple<int32_t, int32_t, int32_t>;
    auto zip = [&](int x, int y, int32_t stopAt) {
        std::vector<Row> rows;
        const bool whole = store.Zip(x, y, [&](int32_t k, int32_t vx, int32_t vy) {
            rows.emplace_back(k, vx, vy);
            return k != stopAt;
        });
        return std::make_pair(whole, rows);
    };
    EXPECT_EQ(
        zip(a, b, -1),
        std::make_pair(
            true, std::vector<Row>{
                      {0, 5, 0}, {2, -1, -1}, {3, 0, 4}, {9, 3, 0}, {300, 7, 8}, {301, 0, 1}}));
    EXPECT_EQ(zip(a, b, 3),
              std::make_pair(false, std::vector<Row>{{0, 5, 0}, {2, -1, -1}, {3, 0, 4}}));
    EXPECT_EQ(
        zip(empty, b, -1),
        std::make_pair(true, std::vector<Row>{{2, 0, -1}, {3, 0, 4}, {300, 0, 8}, {301, 0, 1}}));
    EXPECT_EQ(zip(empty, empty, -1), std::make_pair(true, std::vector<Row>{}));
}

TEST(IdIndex, FindsWhatWasInsertedThroughCollidingHashes) {
    IdIndex index;
    std::vector<int> value;  // the entries the numbers stand for
    for (int i = 0; i < 50000; ++i) {
        value.push_back(i * 3);
        // Few distinct hashes: many entries share one and are told apart by `same`.
        const auto [id, added] = index.Insert(static_cast<uint64_t>(i % 64), i, [&](int32_t o) {
            return value[static_cast<size_t>(o)] == i * 3;
        });
        ASSERT_TRUE(added);
        ASSERT_EQ(id, i);
    }
    for (int i = 0; i < 50000; i += 7) {
        EXPECT_EQ(index.Find(static_cast<uint64_t>(i % 64),
                             [&](int32_t o) { return value[static_cast<size_t>(o)] == i * 3; }),
                  i);
        const auto [id, added] = index.Insert(static_cast<uint64_t>(i % 64), 99999, [&](int32_t o) {
            return value[static_cast<size_t>(o)] == i * 3;
        });
        EXPECT_FALSE(added);
        EXPECT_EQ(id, i);
    }
    EXPECT_EQ(index.Find(5, [](int32_t) { return false; }), -1);
    EXPECT_EQ(index.size(), 50000u);
}

}  // namespace
}  // namespace game::prove
