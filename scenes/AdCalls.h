#pragma once

namespace game {

/// The ad placements the outer scenes switch, called on the run's ad service. The names are
/// those of the ad controller, so that the scenes read the same once it takes these over.
class AdCalls {
  public:
    static void ShowCompanyBanner();
    static void HideCompanyBanner();
    static void HideBottomBanner();
    static void HideTopBanner();
    /// The full-screen advertisement of the maker's own network.
    static void ShowCompanyAd();
};

}  // namespace game
