/*
 * Routes banner calls by placement name: "company" goes to the native library's inline view, any
 * other name to the banner library. Interstitials go to the mediation library, and one watcher
 * owned by the object turns its closed or failed event into a single callback.
 */
#include "runtime/services/Ads.h"

namespace rt::services {

/// Hears the end of the interstitial that `showInterstitial` asked for.
class Ads::InterstitialWatch : public MediationEvents {
  public:
    std::function<void(Outcome)> done;
    void onInterstitialAdClosed() override { finish(Outcome::Closed); }
    void onInterstitialAdShowFailed(const AdError&) override { finish(Outcome::Failed); }

  private:
    void finish(Outcome o) {
        // The callback is moved out before it runs, so it may call `showInterstitial` again
        // without its new callback being wiped here.
        auto fn = std::move(done);
        done = nullptr;
        if (fn) fn(o);
    }
};

Ads::Ads() : watch_(std::make_unique<InterstitialWatch>()) {}

Ads::~Ads() = default;

void Ads::showBanner(const std::string& placement) {
    if (placement == "company") {
        if (companyView) native().setInlineVisible(companyView, true);
    } else {
        banners().showView(placement);
    }
}

void Ads::hideBanner(const std::string& placement) {
    if (placement == "company") {
        if (companyView) native().setInlineVisible(companyView, false);
    } else {
        banners().hideView(placement);
    }
}

bool Ads::bannerShown(const std::string& placement) {
    if (placement == "company") return companyView && native().inlineVisible(companyView);
    return banners().viewShown(placement);
}

void Ads::showInterstitial(std::function<void(Outcome)> done) {
    // Listener and callback are in place first because a library may send its events before
    // `presentInterstitial` returns.
    mediation().addListener(watch_.get());
    watch_->done = std::move(done);
    mediation().presentInterstitial();
}

}  // namespace rt::services
