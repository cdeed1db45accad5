#pragma once

#include <functional>
#include <string>

namespace rt::services {

/// Advertising as the game sees it: banners in placements, full-screen interstitials and
/// rewarded videos whose outcome arrives as an event.
class Ads {
  public:
    enum class Outcome { Rewarded, Closed, Failed };
    virtual ~Ads() = default;
    virtual void showBanner(const std::string& placement) = 0;
    virtual void hideBanner(const std::string& placement) = 0;
    virtual bool bannerShown(const std::string& placement) const = 0;
    virtual void showInterstitial(std::function<void(Outcome)> done) = 0;
    virtual void showRewarded(std::function<void(Outcome)> done) = 0;
    /// Runs once per frame (countdowns of the house overlays).
    virtual void update(float /*dt*/) {}
};

}  // namespace rt::services
