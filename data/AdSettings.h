#pragma once

#include <string>
#include <vector>

#include "runtime/Json.h"

namespace rt {
class Resources;
}

namespace game {

/// Advertising settings from data/ads.json: which network serves the ads, whether ads show at
/// all, and the identifiers of every placement. They are values given to the game, not part of
/// its rules; `Load` checks their form.
class AdSettings {
  public:
    std::string network = "house";           ///< "house" (drawn by the game) or "scripted"
    std::string scriptNetwork = "scripted";  ///< the same, for runs driven by a script
    bool showAds = true;
    std::string mediationAppKey;
    std::string bannerBottomUnit, bannerTopUnit, bannerRectangleUnit;
    std::string nativePartnerId, nativeMediaId, nativeInlineSpot, nativeFullScreenSpot;
    bool loaded = false;  ///< `Load` has run

    /// Reads and checks data/ads.json from `resources`; returns the problems found (empty when
    /// all is well). Fields that are missing or malformed keep their defaults.
    std::vector<std::string> Load(rt::Resources& resources);
    /// Checks and takes the settings from `j` (tests).
    std::vector<std::string> Read(const rt::Json& j);
    static AdSettings& Get();
    static void resetStatics();

    static bool IsAppKey(const std::string& t);
    static bool IsBannerUnit(const std::string& t);
    static bool IsDigits(const std::string& t, size_t count);
    /// The fixed application prefix of the banner units.
    static constexpr const char* kUnitPrefix = "house-app-pub-";
};

}  // namespace game
