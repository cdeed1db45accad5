#pragma once

#include <deque>
#include <set>

#include "runtime/services/Ads.h"

namespace rt::services {

/// Ads for tests and the driver: the outcome of each full-screen ad is queued by the script
/// ("ad reward", "ad close", "ad fail"); without one queued, an ad closes at once.
class ScriptedAds : public Ads {
  public:
    std::deque<Outcome> next;
    int interstitials = 0;
    int rewarded = 0;

    void showBanner(const std::string& p) override { banners_.insert(p); }
    void hideBanner(const std::string& p) override { banners_.erase(p); }
    bool bannerShown(const std::string& p) const override { return banners_.count(p) != 0; }
    void showInterstitial(std::function<void(Outcome)> done) override {
        ++interstitials;
        finish(std::move(done));
    }
    void showRewarded(std::function<void(Outcome)> done) override {
        ++rewarded;
        finish(std::move(done));
    }

  private:
    void finish(std::function<void(Outcome)> done) {
        Outcome o = Outcome::Closed;
        if (!next.empty()) {
            o = next.front();
            next.pop_front();
        }
        if (done) done(o);
    }
    std::set<std::string> banners_;
};

}  // namespace rt::services
