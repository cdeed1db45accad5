#pragma once

#include <string>

#include "runtime/services/MediationAds.h"

namespace rt::services {

/// A banner library: banner views created by the caller under a name of its choice, each for
/// one ad unit, size and screen edge. A view shows only once loaded and asked to show.
class BannerAds {
  public:
    virtual ~BannerAds() = default;
    virtual void createView(const std::string& view, const std::string& unitId, AdSize size,
                            AdPosition position) = 0;
    virtual void loadView(const std::string& view) = 0;
    virtual void showView(const std::string& view) = 0;
    virtual void hideView(const std::string& view) = 0;
    virtual bool viewShown(const std::string& view) const = 0;
};

}  // namespace rt::services
