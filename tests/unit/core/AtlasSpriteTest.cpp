/*
 * Checks when an atlas table reads its index, which run it reads from and what it reports when
 * something is missing. Making a table reads nothing; the first GetSprite does, and loaded() turns
 * true once an index has been read. Failures show in the run's log, so the tests compare its
 * number of error entries before and after each request.
 */
#include <gtest/gtest.h>

#include "core/AtlasSprite.h"
#include "data/DataSource.h"
#include "runtime/Engine.h"
#include "runtime/Log.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

int Errors(const rt::Log& log) {
    int n = 0;
    for (const auto& e : log.entries()) n += e.level == rt::Log::Error ? 1 : 0;
    return n;
}

std::string ErrorText(const rt::Log& log) {
    std::string out;
    for (const auto& e : log.entries()) {
        if (e.level == rt::Log::Error) out += e.text + "\n";
    }
    return out;
}

TEST(AtlasSprite, AMissingAtlasIsAnErrorOnlyWhenASpriteIsAskedFor) {
    test::GameHarness h;
    h.Boot();
    // Start-up may write entries of its own; with them cleared, the counts below belong to this
    // table alone.
    h.engine().log().clear();
    AtlasSprite missing("Images/No_Such_Texture");
    EXPECT_FALSE(missing.loaded()) << "nothing is read when the table is made";
    EXPECT_EQ(Errors(h.engine().log()), 0);

    EXPECT_EQ(missing.GetSprite("Anything"), nullptr);
    EXPECT_EQ(Errors(h.engine().log()), 1) << ErrorText(h.engine().log());
    EXPECT_TRUE(h.Logged("atlas index Images/No_Such_Texture.atlas.json: file not found"))
        << ErrorText(h.engine().log());
    // A missing index is remembered, so asking for another name gives nullptr without a second
    // error.
    EXPECT_EQ(missing.GetSprite("Other"), nullptr);
    EXPECT_EQ(Errors(h.engine().log()), 1) << "the index is looked for once";
}

TEST(AtlasSprite, ReadsItsIndexOnTheFirstRequest) {
    test::GameHarness h;
    h.Boot();
    AtlasSprite items("Images/Item_Texture");
    EXPECT_FALSE(items.loaded());
    const rt::Sprite* s = items.GetSprite("Item_3");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(items.loaded());
    EXPECT_EQ(s->name, "Item_3");
    EXPECT_EQ(items.sprites().count("ItemGet_3"), 1u);
}

// A table given its run reads from it; one made without waits for a bound run instead of
// taking whatever engine happens to be about.
TEST(AtlasSprite, ReadsFromItsOwnRunOrWaitsForABoundOne) {
    test::GameHarness h;
    // Drops the binding the harness made. The engine in h still exists, so the unbound table below
    // shows that it does not go looking for one.
    DataSource::resetStatics();
    AtlasSprite own("Images/Item_Texture", h.engine().resources(), h.engine().log());
    EXPECT_NE(own.GetSprite("Item_3"), nullptr);
    EXPECT_EQ(own.GetSprite("NoSuchSprite"), nullptr);
    EXPECT_TRUE(h.Logged("以下のspriteが見つかりません: NoSuchSprite"));

    AtlasSprite unbound("Images/Item_Texture");
    EXPECT_EQ(unbound.GetSprite("Item_3"), nullptr);
    EXPECT_FALSE(unbound.loaded()) << "no run: tried again on the next request";
    // Unlike a missing index, a missing run is not remembered: the same table object succeeds once
    // a run is bound.
    DataSource::Bind(&h.engine().resources(), &h.engine().log());
    EXPECT_NE(unbound.GetSprite("Item_3"), nullptr);
    EXPECT_TRUE(unbound.loaded());
}

TEST(AtlasSprite, TheGameSceneStartsWithoutAnError) {
    test::GameHarness h;
    h.Boot("GameScene");
    h.Step(60);
    EXPECT_EQ(h.engine().sceneName(), "GameScene");
    EXPECT_EQ(Errors(h.engine().log()), 0) << ErrorText(h.engine().log());
}

}  // namespace
}  // namespace game
