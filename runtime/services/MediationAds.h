#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "runtime/services/MediationEvents.h"

namespace rt::services {

/// Standard sizes of banner placements, in device-independent units: banner 320 x 50, medium
/// rectangle 300 x 250.
enum class AdSize { Banner, MediumRectangle };
enum class AdPosition { Top, Bottom };

/// A mediation library: rewarded videos, interstitials and a banner of its own, with its
/// outcomes reported as events to every subscribed listener.
class MediationAds {
  public:
    virtual ~MediationAds() = default;

    virtual void initialize(const std::string& appKey) = 0;
    /// The app went to the background (true) or came back (false).
    virtual void setPaused(bool paused) = 0;
    virtual void loadInterstitial() = 0;
    virtual bool interstitialReady() const = 0;
    virtual void presentInterstitial() = 0;
    virtual bool rewardedVideoAvailable() const = 0;
    virtual void presentRewardedVideo() = 0;
    /// Loads the library's own banner; once loaded it shows at `position`.
    virtual void loadBanner(AdSize size, AdPosition position) = 0;
    virtual void destroyBanner() = 0;

    void addListener(MediationEvents* l) {
        if (l && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end())
            listeners_.push_back(l);
    }
    void removeListener(MediationEvents* l) {
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
    }

  protected:
    /// Sends one event to every listener (a copy of the list, so a listener may unsubscribe).
    void emit(const std::function<void(MediationEvents&)>& event) {
        auto copy = listeners_;
        for (MediationEvents* l : copy) {
            if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) event(*l);
        }
    }

  private:
    std::vector<MediationEvents*> listeners_;
};

}  // namespace rt::services
