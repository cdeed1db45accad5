/*
 * Checks what the scenes around the end of a game do to banners, analytics, sounds, links, saved
 * values and the next scene. Each test, or each round of its loop, builds a fresh
 * test::OuterScene, sets the saved values and services it needs, boots a scene and then calls the
 * controllers' handlers directly or lets time run. The effects are read back from the services
 * under s.h and from the saved values. A scene change takes time, so Settle or Step has to come
 * before the scene's name is read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/UserData.h"
#include "scenes/ClearManager.h"
#include "scenes/GameOverAnimationController.h"
#include "scenes/MovieAdBeforeManager.h"
#include "scenes/ShareController.h"
#include "tests/unit/scenes/OuterSceneFixture.h"

namespace game {
namespace {

TEST(Clear, ActivationCountsTheClearAndSwitchesTheBanners) {
    test::OuterScene s;
    // Shown before the scene boots, so that the test can see it being taken away.
    s.h.ads.showBanner("bottom");
    s.Boot("ClearScene");
    ASSERT_FALSE(s.h.analytics.events.empty());
    EXPECT_EQ(s.h.analytics.events.front().name, "Clear");
    EXPECT_FALSE(s.h.ads.bannerShown("bottom"));
    EXPECT_TRUE(s.h.ads.bannerShown("company"));
}

TEST(Clear, ControlsSoundCountAndOpenAsTheirTableSays) {
    struct Case {
        const char* name;
        void (ClearManager::*op)();
        bool sound;
        const char* event;  ///< "" for none
        const char* link;   ///< part of the link opened, "" for none
    };
    // The first entry names Case so that the element type of the list can be deduced; the others
    // can then be plain braces.
    for (auto c : {Case{"Review", &ClearManager::OnClickButtonReview, true, "OnClickButtonReview",
                        "midnightward"},
                   {"OtherApp", &ClearManager::OnClickOtherApp, true, "", "developer"},
                   {"Banner", &ClearManager::OnClickBanner, false, "OnClickBanner", "nightschool"},
                   {"Twitter", &ClearManager::OnClickButtonTwitter, false, "", "social"},
                   {"Top", &ClearManager::OnClickButtonTop, true, "", ""}}) {
        test::OuterScene s;
        s.Boot("ClearScene");
        // Booting the scene already records an event and may start sounds. The events are
        // therefore counted from here, and the list of started sounds is emptied.
        const size_t events = s.h.analytics.events.size();
        s.h.audio.clearStarts();
        std::invoke(c.op, *s.Controller<ClearManager>("ClearManager"));
        EXPECT_EQ(s.Starts("pyoko"), c.sound ? 1 : 0) << c.name;
        // Looks at the first character, which is the terminating zero for "", so an empty entry
        // means that nothing may be recorded.
        if (*c.event) {
            ASSERT_EQ(s.h.analytics.events.size(), events + 1) << c.name;
            EXPECT_EQ(s.h.analytics.events.back().name, c.event);
        } else {
            EXPECT_EQ(s.h.analytics.events.size(), events) << c.name;
        }
        if (*c.link)
            EXPECT_NE(s.h.platform.lastUrl.find(c.link), std::string::npos) << c.name;
        else
            EXPECT_TRUE(s.h.platform.lastUrl.empty()) << c.name;
    }
}

TEST(Clear, TopReturnsToTheTitleAndCountsAVisit) {
    test::OuterScene s;
    s.Set("PlayCount", 1);
    s.Set("GameClear", 1);
    s.Boot("ClearScene");
    s.Controller<ClearManager>("ClearManager")->OnClickButtonTop();
    s.Settle();
    EXPECT_EQ(s.Scene(), "TitleScene");
    // The visit is counted by the title scene once it runs, so it gets two frames before PlayCount
    // is read.
    s.h.Step(2);
    EXPECT_EQ(s.Get("PlayCount"), 2);
    EXPECT_EQ(s.Get("GameClear"), 1) << "the clear stays: the story shows the ending again";
}

TEST(Clear, ClosingSoundPlaysWhenTheLogoLands) {
    test::OuterScene s;
    s.Boot("ClearScene");
    s.h.Step(60);
    EXPECT_EQ(s.Starts("Owari"), 1);
}

TEST(Share, HandsTheTitleTheLinkAndTheScreenshotPath) {
    for (const char* platform : {"Android", "iOS", "Desktop"}) {
        test::OuterScene s;
        // Set before the boot, so the scene sees the chosen platform from its start.
        s.h.platform.platform = platform;
        s.Boot("ClearScene");
        auto* share = s.Controller<ShareController>("ClearManager");
        ASSERT_NE(share, nullptr);
        share->OnClickShare();
        share->OnClickShare();  // a second press while sharing does nothing
        s.h.Step(30);
        EXPECT_TRUE(s.h.share.shared.empty()) << "the share sheet opens a second later";
        // 70 frames have passed after this, enough for the delay of one second. Exactly one share
        // shows that the second press was dropped and not merely postponed.
        s.h.Step(40);
        ASSERT_EQ(s.h.share.shared.size(), 1u) << platform;
        const auto& sh = s.h.share.shared[0];
        EXPECT_EQ(sh.text, "真夜中の病棟からの脱出\n#脱出ゲーム #白ねこ脱出\n");
        // Only iOS has a link of its own; Desktop gets the same one as Android.
        const bool ios = std::string(platform) == "iOS";
        EXPECT_EQ(sh.url, ios ? "https://example.com/mw/i" : "https://example.com/mw/a");
        EXPECT_EQ(std::filesystem::path(sh.imagePath).parent_path(),
                  std::filesystem::path(s.h.saveDir()));
        EXPECT_EQ(std::filesystem::path(sh.imagePath).filename(), ShareController::kImageName);
    }
}

// Runs with and without StartAnimation, because leaving must reset the saved flags even when no
// animation has set the block.
TEST(GameOver, LeavingForTheContinueSceneAlwaysUnblocksAndClearsItsFlags) {
    for (const bool started : {true, false}) {
        test::OuterScene s;
        s.Set("OnClickSwitch", 1);
        s.Set("GetItemSkull", 1);
        s.Boot("TitleScene");
        // The controller sits on an object of its own in the title scene, so the game over scene's
        // own sequence can't interfere.
        rt::Object* o = s.h.engine().createRoot("GameOverProbe");
        auto* g = o->addComponent<GameOverAnimationController>();
        if (started) g->StartAnimation();
        EXPECT_EQ(UserData::isAnimation, started);
        g->ChangeSceneGameOver();
        EXPECT_FALSE(UserData::isAnimation);
        EXPECT_EQ(s.Get("OnClickSwitch"), 0);
        EXPECT_EQ(s.Get("GetItemSkull"), 0);
        s.Settle();
        EXPECT_EQ(s.Scene(), "MovieAdBeforeScene");
    }
}

// The block on taps is there as soon as the scene has booted, and it must be gone 240 frames
// later, when the next scene is up. A flag left set would carry over, since it is static.
TEST(GameOver, TheSceneLaughsBlocksTapsAndMovesOn) {
    test::OuterScene s;
    s.Boot("GameOverScene");
    EXPECT_TRUE(UserData::isAnimation);
    s.h.Step(90);
    EXPECT_EQ(s.Starts("stupid"), 1);
    s.h.Step(150);
    EXPECT_EQ(s.Scene(), "MovieAdBeforeScene");
    EXPECT_FALSE(UserData::isAnimation);
}

TEST(GameOver, ContinueWatchesTheVideoAndKeepsTheRoom) {
    for (auto outcome : {rt::services::Ads::Outcome::Rewarded, rt::services::Ads::Outcome::Closed,
                         rt::services::Ads::Outcome::Failed}) {
        test::OuterScene s;
        s.Set("GameStart", 1);
        s.Set("TutorialFinish", 1);
        s.Boot("MovieAdBeforeScene");
        // Queued before the click, because the handler asks for the ad straight away.
        s.h.ads.next.push_back(outcome);
        s.Controller<MovieAdBeforeManager>("MovieAdBeforeManager")->OnClickContinue();
        // The outcome makes no difference: one ad is requested, the continue is saved and the game
        // scene follows, even when the ad fails or is closed early.
        EXPECT_EQ(s.h.ads.interstitials, 1);
        EXPECT_EQ(s.Get("GameOverContinue"), 1);
        s.Settle();
        EXPECT_EQ(s.Scene(), "GameScene");
    }
}

}  // namespace
}  // namespace game
