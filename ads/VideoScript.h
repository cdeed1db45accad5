#pragma once

#include "runtime/Behaviour.h"
#include "runtime/services/MediationEvents.h"

namespace game {

/// Turns the mediation library's events into game state: the reward that unlocks a hint, the
/// music around full-screen ads, the reload of interstitials and of the banner, and the
/// background counter's correction after a banner click. Lives on the object "VideoScript".
class VideoScript : public rt::Behaviour, public rt::services::MediationEvents {
  public:
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool canShowAd);
    void RewardedVideoAdRewardedEvent(const std::string& placement);
    void RewardedVideoAdShowFailedEvent(const rt::services::AdError& error);
    void InterstitialAdReadyEvent();
    void InterstitialAdShowFailEvent(const rt::services::AdError& error);
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void BannerAdClickedEvent();

    void start() override;
    void onDestroy() override;

    // The library's events, handed to the handlers above; the others do nothing.
    void onRewardedVideoAdOpened() override { RewardedVideoAdOpenedEvent(); }
    void onRewardedVideoAdClosed() override { RewardedVideoAdClosedEvent(); }
    void onRewardedVideoAvailabilityChanged(bool can) override {
        RewardedVideoAvailabilityChangedEvent(can);
    }
    void onRewardedVideoAdRewarded(const std::string& p) override {
        RewardedVideoAdRewardedEvent(p);
    }
    void onRewardedVideoAdShowFailed(const rt::services::AdError& e) override {
        RewardedVideoAdShowFailedEvent(e);
    }
    void onInterstitialAdReady() override { InterstitialAdReadyEvent(); }
    void onInterstitialAdShowFailed(const rt::services::AdError& e) override {
        InterstitialAdShowFailEvent(e);
    }
    void onInterstitialAdOpened() override { InterstitialAdOpenedEvent(); }
    void onInterstitialAdClosed() override { InterstitialAdClosedEvent(); }
    void onBannerAdClicked() override { BannerAdClickedEvent(); }

  private:
    void debug(const std::string& text) const;
    bool subscribed_ = false;
};

}  // namespace game
