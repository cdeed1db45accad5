// The ad controller and the ad event handler on the scripted ad libraries: start-up, placements,
// the background counter and its corrections, the main-thread queue, and ads switched off.
#include "ads/AdController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/Sound.h"
#include "core/UserData.h"
#include "data/AdSettings.h"
#include "runtime/Engine.h"
#include "tests/support/GameHarness.h"

namespace game::test {
namespace {

using Outcome = rt::services::Ads::Outcome;

// Boots the app for each test and holds the controller that the scene created. The world owns that
// object, so ctl is valid only until the object is destroyed.
class AdRun : public ::testing::Test {
  protected:
    void SetUp() override {
        h.Boot();
        h.Step(2);  // the controller and the event handler start
        ctl = h.engine().world().find("AdController")->getComponent<AdController>();
        ASSERT_NE(ctl, nullptr);
    }
    // The focus change is queued in the engine, and the step lets the controller receive it. True
    // means going to the background, false coming back.
    void Focus(bool background) {
        h.engine().pushAppFocus(background);
        h.Step();
    }
    GameHarness h;
    AdController* ctl = nullptr;
};

TEST_F(AdRun, StartUpLoadsEveryPlacementAndShowsNone) {
    const AdSettings& s = AdSettings::Get();
    EXPECT_EQ(h.ads.appKey, s.mediationAppKey);
    EXPECT_TRUE(h.ads.interstitialReady());
    EXPECT_TRUE(h.ads.mediationBannerLoaded);
    // The comparison is on the whole vector, so the order of registration counts: inline first,
    // then full screen.
    EXPECT_EQ(h.ads.registeredSpots,
              (std::vector<std::string>{s.nativeInlineSpot, s.nativeFullScreenSpot}));
    EXPECT_EQ(h.ads.viewUnit("bottom"), s.bannerBottomUnit);
    EXPECT_EQ(h.ads.viewUnit("top"), s.bannerTopUnit);
    EXPECT_EQ(h.ads.viewUnit("rectangle"), s.bannerRectangleUnit);
    h.Step(5);  // the title scene may ask for its company banner; nothing else shows
    for (const char* p : {"bottom", "top", "rectangle"}) EXPECT_FALSE(h.ads.bannerShown(p)) << p;
    EXPECT_NE(AdController::adViewId, 0);
}

TEST_F(AdRun, ShowingTheBottomBannerHidesItFirst) {
    AdController::ShowBottomBanner();
    // Forgets the first call, so the list below holds only what showing an already visible banner
    // does.
    h.ads.bannerCalls.clear();
    AdController::ShowBottomBanner();
    EXPECT_EQ(h.ads.bannerCalls, (std::vector<std::string>{"hide bottom", "show bottom"}));
    EXPECT_TRUE(h.ads.bannerShown("bottom"));
    AdController::HideBottomBanner();
    EXPECT_FALSE(h.ads.bannerShown("bottom"));
}

TEST_F(AdRun, OnlyTheFullScreenSpotShowsTheCompanyAd) {
    const AdSettings& s = AdSettings::Get();
    AdController::OnNativeSpotReady(s.nativeInlineSpot);
    // An id that matches neither spot must be ignored just like the inline one.
    AdController::OnNativeSpotReady("9999999");
    EXPECT_TRUE(h.ads.shownSpots.empty());
    h.ads.spotReady(s.nativeFullScreenSpot);  // the library's report reaches the controller
    AdController::ShowCompanyAd();
    // Two entries: one from the ready report, which shows the ad by itself, and one from the
    // direct ShowCompanyAd call.
    EXPECT_EQ(h.ads.shownSpots,
              (std::vector<std::string>{s.nativeFullScreenSpot, s.nativeFullScreenSpot}));
}

// Steps: B background, F foreground, T "Twetter" set, C banner click, I interstitial shown,
// R a video's reward.
TEST_F(AdRun, TheBackgroundCounterFollowsItsRules) {
    struct Case {
        const char* steps;
        int count;
        bool pause;
    } cases[] = {
        {"BF", 1, true},  {"BFBFBF", 3, true}, {"TBF", 0, true},   {"TBFBF", 1, true},
        {"C", -1, false}, {"CC", -2, false},   {"CBF", 0, true},   {"BFBFBFI", 0, true},
        {"BR", 0, false}, {"BRF", 1, false},   {"BFIBF", 1, true}, {"FF", 2, true},
    };
    for (const Case& c : cases) {
        // The cases share one run, so the stored values must be reset or a count would leak into
        // the next row.
        UserData::SetInt("PausedCount", 0);
        UserData::SetFlag("pause", false);
        UserData::SetFlag("Twetter", false);
        for (const char* s = c.steps; *s; ++s) {
            switch (*s) {
                case 'B':
                    Focus(true);
                    break;
                case 'F':
                    Focus(false);
                    break;
                case 'T':
                    UserData::SetFlag("Twetter", true);
                    break;
                case 'C':
                    h.ads.clickMediationBanner();
                    break;
                case 'I':
                    AdController::ShowInterstitial();
                    break;
                case 'R':
                    // Delivers the reward callback directly, without a video having been
                    // requested.
                    h.ads.send(
                        [](rt::services::MediationEvents& e) { e.onRewardedVideoAdRewarded("p"); });
                    break;
            }
        }
        EXPECT_EQ(UserData::GetInt("PausedCount"), c.count) << c.steps;
        EXPECT_EQ(UserData::GetFlag("pause"), c.pause) << c.steps;
        EXPECT_FALSE(UserData::GetFlag("Twetter")) << c.steps << ": read and cleared";
        // Static state outside the store, so the resets at the top of the loop do not cover what a
        // reward leaves in it.
        AdController::watchMovie = false;
    }
}

// Overflow of a signed int is undefined in C++, so the limit has to be tested before the step, not
// after. At the maximum a return leaves the count as it is, and at the minimum a banner click
// does.
TEST_F(AdRun, TheCountersSaturateInsteadOfWrapping) {
    UserData::SetInt("PausedCount", std::numeric_limits<int>::max());
    Focus(true);
    Focus(false);
    EXPECT_EQ(UserData::GetInt("PausedCount"), std::numeric_limits<int>::max());
    UserData::SetInt("PausedCount", std::numeric_limits<int>::min());
    h.ads.clickMediationBanner();
    EXPECT_EQ(UserData::GetInt("PausedCount"), std::numeric_limits<int>::min());
}

TEST_F(AdRun, ABannerClickReloadsTheMediationBanner) {
    // Start-up has already loaded the banner, so the check compares against the number of loads so
    // far.
    const int loads = h.ads.mediationBannerLoads;
    h.ads.clickMediationBanner();
    EXPECT_EQ(h.ads.mediationBannerLoads, loads + 1);
    EXPECT_TRUE(h.ads.mediationBannerLoaded);
}

// The title music is playing beforehand, to show that "game" comes back whatever was on before.
// The counter goes from 4 to 0, and a further interstitial is ready straight afterwards.
TEST_F(AdRun, AnInterstitialStopsTheMusicAndBringsTheGameMusicBack) {
    Sound::PlayBGM("title", 1.0f);
    UserData::SetInt("PausedCount", 4);
    AdController::ShowInterstitial();
    EXPECT_EQ(h.ads.interstitials, 1);
    EXPECT_EQ(UserData::GetInt("PausedCount"), 0);
    EXPECT_EQ(Sound::BGM.count("title"), 0u);
    EXPECT_EQ(Sound::BGM.count("game"), 1u);
    EXPECT_TRUE(h.ads.interstitialReady()) << "the next one is loaded";
    EXPECT_TRUE(h.Logged("Tester インステ表示"));
}

TEST_F(AdRun, AFailedInterstitialStillResetsTheCounter) {
    // Scripts the outcome of the next ad request.
    h.ads.next = {Outcome::Failed};
    UserData::SetInt("PausedCount", 3);
    AdController::ShowInterstitial();
    EXPECT_EQ(UserData::GetInt("PausedCount"), 0);
    // The expected text has two spaces before the code, and the match depends on them.
    EXPECT_TRUE(h.Logged("Tester インステ表示失敗, code :  509, description : no fill"));
}

// The first frame runs 1, 2 and 3 in the order they were added. Action 2 adds 4 while the queue is
// being drained, and 4 must wait for the next frame. Otherwise an action that queues itself again
// could keep one frame from ending.
TEST_F(AdRun, TheMainQueueRunsWaitingActionsInOrderOncePerFrame) {
    std::vector<int> ran;
    ctl->Enqueue([&] { ran.push_back(1); });
    ctl->Enqueue([&] {
        ran.push_back(2);
        ctl->Enqueue([&] { ran.push_back(4); });  // comes in during the drain: next frame
    });
    ctl->Enqueue([&] { ran.push_back(3); });
    // Calling an empty std::function throws, so a null action must be dropped and must not disturb
    // the others.
    ctl->Enqueue(nullptr);
    h.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    h.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(AdRun, OtherThreadsMayFillTheQueue) {
    std::atomic<int> done{0};
    // A plain int is enough because the queued actions run on the thread that steps the engine;
    // the producers only hand them over. The finished-thread count is changed by the producers
    // themselves, so it is atomic.
    int sum = 0;
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t) {
        producers.emplace_back([&] {
            for (int i = 0; i < 100; ++i) ctl->Enqueue([&sum] { ++sum; });
            ++done;
        });
    }
    while (done < 4) h.Step();
    for (auto& p : producers) p.join();
    // The last producer may finish after the loop's final step and leave actions waiting. This
    // step drains them, so the sum reaches 4 x 100 = 400 and no action outlives the locals it
    // refers to.
    h.Step();
    EXPECT_EQ(sum, 400);
}

// The object has left the world when onDestroy runs: the listener still goes, from the run it
// was added to, and the app's next trip to the background reaches no controller.
TEST_F(AdRun, ADestroyedControllerNoLongerHearsTheApp) {
    // Cleared first, so that a true value at the end could only come from a listener that is still
    // attached.
    UserData::SetFlag("pause", false);
    ctl->object().destroy();
    // Destruction takes effect during the step; ctl must not be used after it.
    h.Step();
    ASSERT_EQ(h.engine().world().find("AdController"), nullptr);
    Focus(true);
    EXPECT_FALSE(UserData::GetFlag("pause"));
    EXPECT_FALSE(h.Logged("onPause"));
}

TEST_F(AdRun, WithAdsOffAVideoPaysAtOnceAndNothingShows) {
    AdSettings::Get().showAds = false;
    // Silences the music first, so that finding "game" below shows that ShowMovieAd started it.
    Sound::StopBGM(0);
    AdController::ShowMovieAd();
    EXPECT_TRUE(AdController::watchMovie);
    EXPECT_EQ(h.ads.rewarded, 0);
    EXPECT_EQ(Sound::BGM.count("game"), 1u);
    UserData::SetInt("PausedCount", 3);
    // No ad is shown, yet the counter still drops from 3 to 0, so code that waits for the count
    // behaves the same with ads off.
    AdController::ShowInterstitial();
    AdController::ShowBottomBanner();
    AdController::ShowCompanyAd();
    EXPECT_EQ(h.ads.interstitials, 0);
    EXPECT_EQ(UserData::GetInt("PausedCount"), 0);
    EXPECT_FALSE(h.ads.bannerShown("bottom"));
    EXPECT_TRUE(h.ads.shownSpots.empty());
}

TEST_F(AdRun, NoVideoToShowIsSaidNotSwallowed) {
    h.ads.videoAvailable = false;
    AdController::ShowMovieAd();
    EXPECT_EQ(h.ads.rewarded, 0);
    // noMovie tells "nothing to show" apart from a reward, which is reported through watchMovie.
    EXPECT_TRUE(AdController::noMovie);
    EXPECT_FALSE(AdController::watchMovie);
}

TEST(AdSettings, RefusesIdentifiersOfTheWrongForm) {
    // A complete set of valid values, for which Read returns an empty list of problems. Each case
    // below changes one key of it.
    const rt::Json good = {{"network", "house"},
                           {"scriptNetwork", "scripted"},
                           {"showAds", true},
                           {"mediationAppKey", "0a1b2c3d"},
                           {"bannerBottom", "house-app-pub-1234567890123456/1234567890"},
                           {"bannerTop", "house-app-pub-1234567890123456/1234567891"},
                           {"bannerRectangle", "house-app-pub-1234567890123456/1234567892"},
                           {"nativePartnerId", "12345"},
                           {"nativeMediaId", "123456"},
                           {"nativeInlineSpot", "1234567"},
                           {"nativeFullScreenSpot", "7654321"}};
    EXPECT_TRUE(AdSettings().Read(good).empty());
    // The key to change, its bad value, and a part of the expected message. The inline spot
    // "7654321" has a valid form but equals the full-screen spot of the good set, so it must be
    // refused as a duplicate. The partner id is refused as a number, although its digits are
    // right.
    struct Case {
        const char* key;
        rt::Json value;
        const char* problem;
    } cases[] = {
        {"network", "admob", "network"},
        {"showAds", "yes", "showAds"},
        {"mediationAppKey", "0A1B2C3D", "8 lowercase hexadecimal"},
        {"mediationAppKey", "0a1b2c3", "8 lowercase hexadecimal"},
        {"bannerBottom", "house-app-pub-123456789012345/1234567890", "bannerBottom"},
        {"bannerTop", "other-app-pub-1234567890123456/1234567890", "bannerTop"},
        {"bannerRectangle", "house-app-pub-1234567890123456-1234567890", "bannerRectangle"},
        {"nativePartnerId", 12345, "5 digits"},
        {"nativeMediaId", "12345a", "6 digits"},
        {"nativeInlineSpot", "7654321", "must differ"},
        {"nativeFullScreenSpot", "", "7 digits"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that only one value is wrong and the first problem
        // reported is the one looked for.
        rt::Json j = good;
        j[c.key] = c.value;
        AdSettings s;
        auto problems = s.Read(j);
        ASSERT_FALSE(problems.empty()) << c.key;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

TEST(AdSettings, TheShippedSettingsAreSound) {
    GameHarness h;
    // Reads the settings through the engine's resources without booting a scene; an empty list
    // means that each rule was met.
    EXPECT_TRUE(AdSettings::Get().Load(h.engine().resources()).empty());
    EXPECT_EQ(AdSettings::Get().network, "house");
}

}  // namespace
}  // namespace game::test
