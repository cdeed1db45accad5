// The house ad network: what it draws where, its countdowns, and the events it sends.
#include "runtime/services/HouseAds.h"

#include <gtest/gtest.h>

#include "ads/AdController.h"

#include "core/UserData.h"
#include "runtime/PointerSystem.h"
#include "tests/support/GameHarness.h"

namespace game::test {
namespace {

using rt::services::AdPosition;
using rt::services::AdSize;
using rt::services::HouseAds;

/// Writes down every event, by name.
class Recorder : public rt::services::MediationEvents {
  public:
    std::vector<std::string> got;
    void onRewardedVideoAdOpened() override { got.push_back("opened"); }
    void onRewardedVideoAdStarted() override { got.push_back("started"); }
    void onRewardedVideoAdEnded() override { got.push_back("ended"); }
    void onRewardedVideoAdRewarded(const std::string&) override { got.push_back("rewarded"); }
    void onRewardedVideoAdClosed() override { got.push_back("closed"); }
    void onRewardedVideoAdShowFailed(const rt::services::AdError&) override {
        got.push_back("video failed");
    }
    void onInterstitialAdOpened() override { got.push_back("i opened"); }
    void onInterstitialAdShowSucceeded() override { got.push_back("i shown"); }
    void onInterstitialAdClosed() override { got.push_back("i closed"); }
    void onInterstitialAdShowFailed(const rt::services::AdError&) override {
        got.push_back("i failed");
    }
    void onBannerAdClicked() override { got.push_back("b clicked"); }
    void onBannerAdScreenPresented() override { got.push_back("b presented"); }
    void onBannerAdLeftApplication() override { got.push_back("b left"); }
    void onBannerAdScreenDismissed() override { got.push_back("b dismissed"); }
};

class House : public ::testing::Test {
  protected:
    void SetUp() override {
        h.engine().services().ads = &house;
        h.engine().addFrameHook([this](float dt) { house.update(dt); });
        house.addListener(&rec);
        house.initialize("0a1b2c3d");
        house.loadInterstitial();
        rec.got.clear();
    }
    void Seconds(float s) { h.Step(static_cast<int>(s * 60 + 0.5f)); }
    rt::Object* Shown(const std::string& name) {
        auto found = h.engine().findActive(name);
        return found.empty() ? nullptr : found.back();
    }
    HouseAds house;
    Recorder rec;
    GameHarness h;
};

TEST_F(House, ARewardedVideoPaysAfterItsCountdownAndClosesOnATap) {
    house.presentRewardedVideo();
    EXPECT_EQ(rec.got, (std::vector<std::string>{"opened", "started"}));
    EXPECT_EQ(house.fullScreenShown(), "rewarded");
    Seconds(HouseAds::kRewardSeconds - 0.2f);
    EXPECT_EQ(rec.got.size(), 2u) << "no reward before the end";
    Seconds(0.4f);
    EXPECT_EQ(rec.got, (std::vector<std::string>{"opened", "started", "ended", "rewarded"}));
    rt::Object* close = Shown("AdClose");
    ASSERT_NE(close, nullptr);
    h.Tap(*close);
    EXPECT_EQ(rec.got.back(), "closed");
    EXPECT_EQ(house.fullScreenShown(), "");
    h.Step();
    EXPECT_EQ(Shown("AdVideo"), nullptr);
}

TEST_F(House, AVideoClosedEarlyPaysNothing) {
    house.presentRewardedVideo();
    Seconds(2);
    h.Tap(*Shown("AdClose"));
    Seconds(HouseAds::kRewardSeconds);
    EXPECT_EQ(rec.got, (std::vector<std::string>{"opened", "started", "closed"}));
}

TEST_F(House, AnInterstitialCanBeClosedOnlyAfterItsCountdown) {
    house.presentInterstitial();
    EXPECT_EQ(rec.got, (std::vector<std::string>{"i opened", "i shown"}));
    EXPECT_FALSE(house.interstitialReady()) << "shown once, loaded again by the game";
    h.Step();
    EXPECT_EQ(Shown("AdClose"), nullptr);
    rt::Object* backdrop = Shown("AdFullScreen/Backdrop");
    ASSERT_NE(backdrop, nullptr);
    h.Tap(*backdrop);
    EXPECT_EQ(house.fullScreenShown(), "interstitial")
        << "the backdrop takes taps and does nothing";
    Seconds(HouseAds::kInterstitialSeconds);
    ASSERT_NE(Shown("AdClose"), nullptr);
    h.Tap(*Shown("AdClose"));
    EXPECT_EQ(rec.got.back(), "i closed");
}

TEST_F(House, OneFullScreenAdAtATime) {
    house.presentInterstitial();
    house.presentRewardedVideo();
    house.loadInterstitial();
    house.presentInterstitial();
    EXPECT_EQ(rec.got,
              (std::vector<std::string>{"i opened", "i shown", "video failed", "i failed"}));
    EXPECT_EQ(house.fullScreenShown(), "interstitial");
}

// Banners at their standard sizes, scaled to the canvas, at their edge, centred.
TEST_F(House, BannersSitAtTheirEdgeAtTheirStandardSize) {
    struct Case {
        const char* view;
        AdSize size;
        AdPosition position;
        const char* root;
        float w, h, y;
    } cases[] = {
        {"bottom", AdSize::Banner, AdPosition::Bottom, "AdBanner", 960, 150, -960},
        {"top", AdSize::Banner, AdPosition::Top, "AdBanner", 960, 150, 810},
        {"rectangle", AdSize::MediumRectangle, AdPosition::Bottom, "AdRectangle", 900, 750, -960},
    };
    for (const Case& c : cases) {
        house.createView(c.view, "unit", c.size, c.position);
        house.showView(c.view);
        EXPECT_FALSE(house.viewShown(c.view)) << c.view << ": not loaded yet";
        house.loadView(c.view);
        EXPECT_TRUE(house.viewShown(c.view)) << c.view;
        h.Step();
        rt::Object* card = Shown(std::string(c.root) + "/AdCard");
        ASSERT_NE(card, nullptr) << c.view;
        auto r = rt::PointerSystem::worldHitRect(*card);
        ASSERT_TRUE(r.has_value());
        EXPECT_NEAR(r->w, c.w, 0.5f) << c.view;
        EXPECT_NEAR(r->h, c.h, 0.5f) << c.view;
        EXPECT_NEAR(r->y, c.y, 0.5f) << c.view;
        EXPECT_NEAR(r->x, -c.w / 2, 0.5f) << c.view << ": centred";
        EXPECT_NEAR(c.w, (c.size == AdSize::Banner ? 320 : 300) * HouseAds::kDesignPixelsPerDp,
                    0.5f);
        house.hideView(c.view);
        h.Step();
        EXPECT_EQ(Shown(std::string(c.root) + "/AdCard"), nullptr) << c.view;
    }
}

TEST_F(House, ABannerClickLeavesTheGameAndComesBack) {
    std::vector<bool> focus;
    h.engine().addFocusListener([&](bool background) { focus.push_back(background); });
    house.loadBanner(AdSize::Banner, AdPosition::Bottom);
    h.Step();
    rt::Object* card = Shown("AdMediationBanner/AdCard");
    ASSERT_NE(card, nullptr) << "a mediation banner shows itself once loaded";
    rec.got.clear();
    h.Tap(*card);
    EXPECT_EQ(rec.got, (std::vector<std::string>{"b clicked", "b presented", "b left"}));
    Seconds(HouseAds::kAwaySeconds + 0.2f);
    EXPECT_EQ(focus, (std::vector<bool>{true, false}));
    EXPECT_EQ(rec.got.back(), "b dismissed");
}

TEST_F(House, TheFullScreenSpotReportsReadyOnce) {
    std::vector<std::string> ready;
    house.setSpotObserver([&](const std::string& spot) { ready.push_back(spot); });
    house.startSpot("1000002");
    Seconds(HouseAds::kSpotLoadSeconds - 0.2f);
    EXPECT_TRUE(ready.empty());
    Seconds(1);
    EXPECT_EQ(ready, std::vector<std::string>{"1000002"});
    house.showSpot("1000002");
    EXPECT_EQ(house.fullScreenShown(), "company");
    Seconds(5);
    EXPECT_EQ(ready.size(), 1u);
    h.Step();
    h.Tap(*Shown("AdClose"));
    EXPECT_EQ(house.fullScreenShown(), "");
}

TEST(HouseGame, ABannerClickAndItsReturnLeaveTheCounterAsItWas) {
    HouseAds house;  // outlives the run, whose objects unsubscribe from it when they go
    GameHarness h;
    h.engine().services().ads = &house;
    h.engine().addFrameHook([&house](float dt) { house.update(dt); });
    h.Boot();
    h.Step(2);
    UserData::SetInt("PausedCount", 2);
    // The title's own company banner lies over the mediation banner at the bottom.
    AdController::HideCompanyBanner();
    h.Step();
    auto found = h.engine().findActive("AdMediationBanner/AdCard");
    ASSERT_FALSE(found.empty());
    h.Tap(*found.back());
    EXPECT_EQ(UserData::GetInt("PausedCount"), 1) << "the click takes one off";
    h.Step(static_cast<int>((HouseAds::kAwaySeconds + 0.2f) * 60));
    EXPECT_EQ(UserData::GetInt("PausedCount"), 2) << "the return adds it back";
    EXPECT_FALSE(h.engine().findActive("AdMediationBanner/AdCard").empty()) << "loaded again";
}

}  // namespace
}  // namespace game::test
