#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "runtime/Behaviour.h"

namespace rt {
class Engine;
}
namespace rt::services {
class Ads;
}

namespace game {

/// The one place through which the game shows advertisements: the three libraries' placements
/// behind class-level operations, the background counter, and a queue of work for the main
/// thread. Lives on the object "AdController", created at start-up; survives every scene.
class AdController : public rt::Behaviour {
  public:
    /// True from a rewarded video's payout until the hint scene has recorded the unlock.
    static bool watchMovie;
    /// True when a rewarded video was asked for and none could be shown, until the hint scene
    /// has told the player so.
    static bool noMovie;
    /// A video paid out while the app was in the background (the visit it caused).
    static bool rewardWhilePaused;
    /// The native library's view id of the inline (company) banner.
    static int adViewId;
    // The banner library's views, by the names the controller gives them.
    static const char* const bannerView;
    static const char* const topBannerView;
    static const char* const rectangleBannerView;

    std::string mediationAppKey;

    static void ShowMovieAd();
    static void ShowInterstitial();
    static void ShowBottomBanner();
    static void HideBottomBanner();
    static void ShowAdXBottomBanner();
    static void HideAdXBottomBanner();
    static void ShowTopBanner();
    static void HideTopBanner();
    static void ShowRectangleBanner();
    static void HideRectangleBanner();
    static void ShowCompanyBanner();
    static void HideCompanyBanner();
    static void ShowCompanyAd();
    static void OnNativeSpotReady(const std::string& spotId);

    void RequestBottomBanner();
    void RequestTopBanner();
    void RequestRectangleBanner();
    void CompanyAdInit();
    /// The runtime's pause notification: the app goes to the background or comes back.
    void OnApplicationPause(bool isPaused);

    /// Adds work for the main thread; safe from any thread.
    void Enqueue(std::function<void()> action);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    /// The run the class-level operations work in (the app and the test harness bind it once;
    /// `resetStatics` clears it). Without one there are no ads.
    static void Bind(rt::Engine* engine);
    /// The ad libraries of the bound run; nullptr when there is none or it has none.
    static rt::services::Ads* ads();
    /// Whether advertisements show at all (the settings' switch).
    static bool adsShown();
    static void resetStatics();

  private:
    std::mutex queueLock_;
    std::deque<std::function<void()>> _mainQueue;
    int focusListener_ = 0;
    /// The run the focus listener was added to: the object has left the world by the time
    /// onDestroy runs, so its own engine() is gone then.
    rt::Engine* listenerEngine_ = nullptr;
    static rt::Engine* engine_;
};

}  // namespace game
