#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "runtime/services/Ads.h"

namespace rt::services {

/// Ads for tests and the driver. Nothing is drawn; every event is sent at once, in the order a
/// real network sends it. The outcome of each full-screen ad is queued by the script ("ad
/// reward", "ad close", "ad fail"); with none queued an ad closes at once without reward.
class ScriptedAds : public Ads, public MediationAds, public BannerAds, public NativeAds {
  public:
    std::deque<Outcome> next;
    int interstitials = 0;  ///< interstitials asked for
    int rewarded = 0;       ///< rewarded videos asked for
    bool videoAvailable = true;
    std::string appKey;
    std::vector<bool> pauses;            ///< every setPaused, in order
    int mediationBannerLoads = 0;        ///< loadBanner calls
    bool mediationBannerLoaded = false;  ///< loaded and not destroyed since
    std::vector<std::string> shownSpots;
    std::vector<std::string> registeredSpots;
    std::vector<std::string> bannerCalls;  ///< "show VIEW" / "hide VIEW", in order

    MediationAds& mediation() override { return *this; }
    BannerAds& banners() override { return *this; }
    NativeAds& native() override { return *this; }

    // Mediation library.
    void initialize(const std::string& key) override { appKey = key; }
    void setPaused(bool paused) override { pauses.push_back(paused); }
    void loadInterstitial() override {
        interstitialLoaded_ = true;
        emit([](MediationEvents& e) { e.onInterstitialAdReady(); });
    }
    bool interstitialReady() const override { return interstitialLoaded_; }
    void presentInterstitial() override {
        ++interstitials;
        if (takeOutcome() == Outcome::Failed) {
            emit([](MediationEvents& e) { e.onInterstitialAdShowFailed({509, "no fill"}); });
            return;
        }
        interstitialLoaded_ = false;
        emit([](MediationEvents& e) { e.onInterstitialAdOpened(); });
        emit([](MediationEvents& e) { e.onInterstitialAdShowSucceeded(); });
        emit([](MediationEvents& e) { e.onInterstitialAdClosed(); });
    }
    bool rewardedVideoAvailable() const override { return videoAvailable; }
    void presentRewardedVideo() override {
        ++rewarded;
        const Outcome o = takeOutcome();
        if (o == Outcome::Failed || !videoAvailable) {
            emit([](MediationEvents& e) { e.onRewardedVideoAdShowFailed({509, "no fill"}); });
            return;
        }
        emit([](MediationEvents& e) { e.onRewardedVideoAdOpened(); });
        emit([](MediationEvents& e) { e.onRewardedVideoAdStarted(); });
        if (o == Outcome::Rewarded) {
            emit([](MediationEvents& e) { e.onRewardedVideoAdEnded(); });
            emit([](MediationEvents& e) { e.onRewardedVideoAdRewarded("DefaultRewardedVideo"); });
        }
        emit([](MediationEvents& e) { e.onRewardedVideoAdClosed(); });
    }
    void loadBanner(AdSize, AdPosition) override {
        ++mediationBannerLoads;
        mediationBannerLoaded = true;
        emit([](MediationEvents& e) { e.onBannerAdLoaded(); });
    }
    void destroyBanner() override { mediationBannerLoaded = false; }
    /// A tap on the mediation banner: the events a click sends, up to leaving the app.
    void clickMediationBanner() {
        if (!mediationBannerLoaded) return;
        emit([](MediationEvents& e) { e.onBannerAdClicked(); });
        emit([](MediationEvents& e) { e.onBannerAdLeftApplication(); });
    }
    /// Sends any event, in any order (tests of unexpected orders).
    void send(const std::function<void(MediationEvents&)>& event) { emit(event); }

    // Banner library.
    void createView(const std::string& view, const std::string& unit, AdSize size,
                    AdPosition position) override {
        views_[view] = View{unit, size, position, false, false};
    }
    void loadView(const std::string& view) override {
        if (auto it = views_.find(view); it != views_.end()) it->second.loaded = true;
    }
    void showView(const std::string& view) override {
        bannerCalls.push_back("show " + view);
        if (auto it = views_.find(view); it != views_.end()) it->second.shown = true;
    }
    void hideView(const std::string& view) override {
        bannerCalls.push_back("hide " + view);
        if (auto it = views_.find(view); it != views_.end()) it->second.shown = false;
    }
    bool viewShown(const std::string& view) const override {
        auto it = views_.find(view);
        return it != views_.end() && it->second.loaded && it->second.shown;
    }
    std::string viewUnit(const std::string& view) const {
        auto it = views_.find(view);
        return it == views_.end() ? "" : it->second.unit;
    }

    // Native library.
    void registerSpot(const std::string&, const std::string&, const std::string& spot) override {
        registeredSpots.push_back(spot);
    }
    void startSpot(const std::string&) override {}
    int createInlineView(const std::string&) override {
        inline_.push_back(false);
        return static_cast<int>(inline_.size());
    }
    void setInlineVisible(int view, bool visible) override {
        if (view >= 1 && view <= static_cast<int>(inline_.size())) inline_[view - 1] = visible;
    }
    bool inlineVisible(int view) const override {
        return view >= 1 && view <= static_cast<int>(inline_.size()) && inline_[view - 1];
    }
    void showSpot(const std::string& spot) override { shownSpots.push_back(spot); }
    void setSpotObserver(std::function<void(const std::string&)> fn) override {
        observer_ = std::move(fn);
    }
    /// The native library reports that `spot` is ready.
    void spotReady(const std::string& spot) {
        if (observer_) observer_(spot);
    }

  private:
    struct View {
        std::string unit;
        AdSize size;
        AdPosition position;
        bool loaded;
        bool shown;
    };
    Outcome takeOutcome() {
        Outcome o = Outcome::Closed;
        if (!next.empty()) {
            o = next.front();
            next.pop_front();
        }
        return o;
    }
    bool interstitialLoaded_ = false;
    std::map<std::string, View> views_;
    std::vector<bool> inline_;
    std::function<void(const std::string&)> observer_;
};

}  // namespace rt::services
