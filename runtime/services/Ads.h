#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/services/BannerAds.h"
#include "runtime/services/MediationAds.h"
#include "runtime/services/NativeAds.h"

namespace rt::services {

/// The advertising libraries of a run: a mediation library (videos, interstitials, its own
/// banner), a banner library and a native ad library, behind one object.
class Ads {
  public:
    /// How a full-screen advertisement ended (the driver's "ad reward|close|fail").
    enum class Outcome { Rewarded, Closed, Failed };

    Ads();
    virtual ~Ads();
    Ads(const Ads&) = delete;
    Ads& operator=(const Ads&) = delete;

    virtual MediationAds& mediation() = 0;
    virtual BannerAds& banners() = 0;
    virtual NativeAds& native() = 0;
    /// Runs once per frame (countdowns and drawing of the house overlays).
    virtual void update(float /*dt*/) {}

    /// Placements by name for screens: "bottom", "top" and "rectangle" are the banner views of
    /// those names, "company" the native inline banner `companyView`.
    void showBanner(const std::string& placement);
    void hideBanner(const std::string& placement);
    bool bannerShown(const std::string& placement);
    /// Shows an interstitial of the mediation library; `done` (may be empty) hears how it ended.
    void showInterstitial(std::function<void(Outcome)> done);

    /// The inline view id of the native banner the game shows as "company" (0: none yet).
    int companyView = 0;

  private:
    class InterstitialWatch;
    std::unique_ptr<InterstitialWatch> watch_;
};

}  // namespace rt::services
