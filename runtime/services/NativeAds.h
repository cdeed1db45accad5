#pragma once

#include <functional>
#include <string>

namespace rt::services {

/// A native ad library: spots registered by partner and media id; an inline banner view for a
/// spot, and a full-screen advertisement of a spot. It tells its observer when a spot is ready.
class NativeAds {
  public:
    virtual ~NativeAds() = default;
    virtual void registerSpot(const std::string& partnerId, const std::string& mediaId,
                              const std::string& spotId) = 0;
    virtual void startSpot(const std::string& spotId) = 0;
    /// Creates the inline banner of a spot, centred at the bottom; returns its view id.
    virtual int createInlineView(const std::string& spotId) = 0;
    virtual void setInlineVisible(int viewId, bool visible) = 0;
    virtual bool inlineVisible(int viewId) const = 0;
    virtual void showSpot(const std::string& spotId) = 0;
    virtual void setSpotObserver(std::function<void(const std::string& spotId)> onReady) = 0;
};

}  // namespace rt::services
