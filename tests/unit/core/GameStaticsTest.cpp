// The static entry points of the game work in the run the app binds and forget it on reset, so
// one test's engine never serves the next.
#include <gtest/gtest.h>

#include "ads/AdController.h"
#include "app/GameTypes.h"
#include "data/DataSource.h"
#include "data/TsvTable.h"
#include "data/UiTexts.h"
#include "scenes/URL.h"
#include "tests/support/GameHarness.h"

namespace game::test {
namespace {

TEST(GameStatics, WorkInTheBoundRunAndForgetItOnReset) {
    const std::string link = "https://example.com/x";
    {
        GameHarness h;
        EXPECT_EQ(AdController::ads(), &h.ads);
        EXPECT_EQ(DataSource::resources(), &h.engine().resources());
        EXPECT_TRUE(URL::Open(link));
        EXPECT_EQ(h.platform.lastUrl, link);
        EXPECT_FALSE(UiTexts::Get("Hint.Stage", true).empty());
        TsvTable items;
        EXPECT_EQ(TsvTable::Load("data/items.tsv", items), std::nullopt);
    }
    // The harness has gone and reset the statics.
    EXPECT_EQ(AdController::ads(), nullptr);
    EXPECT_EQ(DataSource::resources(), nullptr);
    EXPECT_EQ(DataSource::log(), nullptr);
    EXPECT_FALSE(URL::Open(link));
    EXPECT_TRUE(UiTexts::Get("Hint.Stage", true).empty());
    TsvTable items;
    const auto problem = TsvTable::Load("data/items.tsv", items);
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("no run"), std::string::npos) << *problem;
}

// The ad network is read from the run on every call: the app chooses it after binding.
TEST(GameStatics, TheAdControllerSeesTheNetworkTheRunHasNow) {
    GameHarness h;
    rt::services::ScriptedAds other;
    h.engine().services().ads = &other;
    EXPECT_EQ(AdController::ads(), &other);
    h.engine().services().ads = nullptr;
    EXPECT_EQ(AdController::ads(), nullptr);
    EXPECT_FALSE(AdController::adsShown());
}

}  // namespace
}  // namespace game::test
