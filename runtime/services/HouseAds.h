#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/services/Ads.h"

namespace rt {
class Object;
}

namespace rt::services {

/// The game's own ad network, for desktop and web where no ad library exists. It serves local
/// cards drawn in the game's style: banners in their placements at their standard sizes, an
/// interstitial and a rewarded video as full-screen overlays with a countdown, and the native
/// inline banner and full-screen card. It fills at once and needs no network, and it sends the
/// mediation events in the order a real library does.
///
/// Sizes: 1 dp is `kDesignPixelsPerDp` design pixels (a 360 dp wide phone spans the canvas),
/// so a 320 x 50 banner is 960 x 150 and a 300 x 250 rectangle 900 x 750.
class HouseAds : public Ads, public MediationAds, public BannerAds, public NativeAds {
  public:
    static constexpr float kDesignPixelsPerDp = 1080.0f / 360.0f;
    /// Seconds before an interstitial can be closed, and before a rewarded video pays out.
    static constexpr float kInterstitialSeconds = 5.0f;
    static constexpr float kRewardSeconds = 5.0f;
    /// How long a banner click keeps the player "away" (the advertiser's page).
    static constexpr float kAwaySeconds = 0.5f;
    /// Seconds from starting the full-screen native spot to its report that it is ready.
    static constexpr float kSpotLoadSeconds = 2.0f;

    HouseAds();
    ~HouseAds() override;

    MediationAds& mediation() override { return *this; }
    BannerAds& banners() override { return *this; }
    NativeAds& native() override { return *this; }
    void update(float dt) override;

    // Mediation library.
    void initialize(const std::string& appKey) override;
    void setPaused(bool paused) override { paused_ = paused; }
    void loadInterstitial() override;
    bool interstitialReady() const override { return interstitialLoaded_; }
    void presentInterstitial() override;
    bool rewardedVideoAvailable() const override { return initialized_; }
    void presentRewardedVideo() override;
    void loadBanner(AdSize size, AdPosition position) override;
    void destroyBanner() override;

    // Banner library.
    void createView(const std::string& view, const std::string& unitId, AdSize size,
                    AdPosition position) override;
    void loadView(const std::string& view) override;
    void showView(const std::string& view) override;
    void hideView(const std::string& view) override;
    bool viewShown(const std::string& view) const override;

    // Native library.
    void registerSpot(const std::string& partnerId, const std::string& mediaId,
                      const std::string& spotId) override;
    void startSpot(const std::string& spotId) override;
    int createInlineView(const std::string& spotId) override;
    void setInlineVisible(int viewId, bool visible) override;
    bool inlineVisible(int viewId) const override;
    void showSpot(const std::string& spotId) override;
    void setSpotObserver(std::function<void(const std::string&)> onReady) override {
        observer_ = std::move(onReady);
    }

    /// What is on screen now, for tests: "interstitial", "rewarded", "company" or "".
    std::string fullScreenShown() const;
    /// Seconds left on the full-screen countdown (0 when none runs).
    float countdown() const { return full_.left; }

  private:
    struct Placement {
        std::string unit;
        AdSize size = AdSize::Banner;
        AdPosition position = AdPosition::Bottom;
        bool loaded = false;
        bool shown = false;
        std::weak_ptr<Object> object;
    };
    enum class Full { None, Interstitial, Rewarded, Company };
    struct FullScreen {
        Full kind = Full::None;
        float left = 0;
        bool paid = false;
        std::weak_ptr<Object> object;
    };

    /// Builds `templatePath` as a persistent root drawn at `sortOrder`; nullptr when the run has
    /// no engine or the template is missing.
    Object* build(const std::string& templatePath, int sortOrder);
    void place(Object& o, AdSize size, AdPosition position);
    void refresh(Placement& p, const std::string& templatePath, int sortOrder);
    void openFull(Full kind, const std::string& templatePath);
    void closeFull();
    void updateFullLabels();
    void clickMediationBanner();
    bool japanese() const;

    bool initialized_ = false;
    bool paused_ = false;
    bool interstitialLoaded_ = false;
    std::map<std::string, Placement> views_;
    Placement mediationBanner_;
    std::vector<Placement> inline_;
    FullScreen full_;
    std::map<std::string, float> spotsLoading_;
    std::function<void(const std::string&)> observer_;
    float awayLeft_ = 0;
};

}  // namespace rt::services
