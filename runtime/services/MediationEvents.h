#pragma once

#include <string>

namespace rt::services {

/// What a mediation library reports about a failed load or show.
struct AdError {
    int code = 0;
    std::string description;
};

/// The events of a mediation library, one hook each. A library calls them on the main thread,
/// in the order a real network sends them: for a rewarded video opened, started, ended,
/// rewarded, closed (closed early: opened, started, closed; not shown: show failed only); for an
/// interstitial opened, show succeeded, closed.
class MediationEvents {
  public:
    virtual ~MediationEvents() = default;
    virtual void onRewardedVideoAdOpened() {}
    virtual void onRewardedVideoAdClosed() {}
    virtual void onRewardedVideoAvailabilityChanged(bool /*canShowAd*/) {}
    virtual void onRewardedVideoAdStarted() {}
    virtual void onRewardedVideoAdEnded() {}
    virtual void onRewardedVideoAdRewarded(const std::string& /*placement*/) {}
    virtual void onRewardedVideoAdShowFailed(const AdError& /*error*/) {}
    virtual void onInterstitialAdReady() {}
    virtual void onInterstitialAdLoadFailed(const AdError& /*error*/) {}
    virtual void onInterstitialAdShowSucceeded() {}
    virtual void onInterstitialAdShowFailed(const AdError& /*error*/) {}
    virtual void onInterstitialAdClicked() {}
    virtual void onInterstitialAdOpened() {}
    virtual void onInterstitialAdClosed() {}
    virtual void onInterstitialAdRewarded() {}
    virtual void onBannerAdLoaded() {}
    virtual void onBannerAdLoadFailed(const AdError& /*error*/) {}
    virtual void onBannerAdClicked() {}
    virtual void onBannerAdScreenPresented() {}
    virtual void onBannerAdScreenDismissed() {}
    virtual void onBannerAdLeftApplication() {}
};

}  // namespace rt::services
