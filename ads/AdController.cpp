/*
 * Puts ads on screen through the mediation, banner and native libraries of one bound engine, and
 * counts the app's returns from the background. `Bind` has to come before `awake` and `start`:
 * without an engine `ads()` is null and ads count as off. `awake` fills the settings and `start`
 * registers the placements and prepares them hidden or loaded, so that the static show and hide
 * calls only have to toggle them. Results of a video arrive later in `VideoScript`, which sets the
 * static flags here; `OnApplicationPause` reads one of them when the player returns. Work from
 * other threads waits in a queue that `update` empties on the frame.
 */
#include "ads/AdController.h"

#include <limits>

#include "core/Registration.h"
#include "core/Sound.h"
#include "core/UserData.h"
#include "data/AdSettings.h"
#include "runtime/Engine.h"
#include "runtime/services/Ads.h"

namespace game {

// These statics outlive a run, so a second run in the same process would inherit them. A new
// mutable static also needs its line in `resetStatics`.
bool AdController::watchMovie = false;
bool AdController::noMovie = false;
bool AdController::rewardWhilePaused = false;
// 0 stands for "no inline view yet"; the company banner calls do nothing until `CompanyAdInit` has
// stored a real id.
int AdController::adViewId = 0;
const char* const AdController::bannerView = "bottom";
const char* const AdController::topBannerView = "top";
const char* const AdController::rectangleBannerView = "rectangle";
rt::Engine* AdController::engine_ = nullptr;

namespace {
void log(rt::Engine* engine, const std::string& text) {
    if (engine) engine->log().debug(text);
}
}  // namespace

void AdController::Bind(rt::Engine* engine) {
    engine_ = engine;
}

rt::services::Ads* AdController::ads() {
    // Read on every call: the app chooses the network after binding, and tests swap it.
    return engine_ ? engine_->services().ads : nullptr;
}

// Callers use `ads()` without a null test right after this returns true, so the pointer check must
// stay part of the answer.
bool AdController::adsShown() {
    return AdSettings::Get().showAds && ads() != nullptr;
}

void AdController::resetStatics() {
    watchMovie = false;
    noMovie = false;
    rewardWhilePaused = false;
    adViewId = 0;
    engine_ = nullptr;
}

void AdController::awake() {
    rt::Engine* e = engine();
    // Settings that are already loaded are kept. Problems found while loading are logged and
    // start-up goes on; the key is copied afterwards because `start` hands that copy to the
    // mediation library.
    if (!AdSettings::Get().loaded && e) {
        for (auto& problem : AdSettings::Get().Load(e->resources())) e->log().error(problem);
    }
    mediationAppKey = AdSettings::Get().mediationAppKey;
}

void AdController::start() {
    // The listener is added before the test for ads, because the "pause" flag and the return
    // counter are needed with ads switched off too.
    if (rt::Engine* e = engine()) {
        listenerEngine_ = e;
        focusListener_ =
            e->addFocusListener([this](bool background) { OnApplicationPause(background); });
    }
    // Everything below uses `ads()` unchecked, and so do the request methods it calls; this return
    // is their only guard.
    if (!adsShown()) return;
    CompanyAdInit();
    RequestBottomBanner();
    RequestTopBanner();
    RequestRectangleBanner();
    auto& m = ads()->mediation();
    m.initialize(mediationAppKey);
    m.loadInterstitial();
    m.loadBanner(rt::services::AdSize::Banner, rt::services::AdPosition::Bottom);
    HideBottomBanner();
}

// The listener holds `this`, so it has to be removed before the object is gone. Clearing both
// fields makes a second call do nothing.
void AdController::onDestroy() {
    if (listenerEngine_ && focusListener_) listenerEngine_->removeFocusListener(focusListener_);
    listenerEngine_ = nullptr;
    focusListener_ = 0;
}

void AdController::CompanyAdInit() {
    const AdSettings& s = AdSettings::Get();
    auto& n = ads()->native();
    n.registerSpot(s.nativePartnerId, s.nativeMediaId, s.nativeInlineSpot);
    n.startSpot(s.nativeInlineSpot);
    // The id must be stored before `HideCompanyBanner` runs: with the id still 0 that call would
    // return early and leave the new view as it was created.
    adViewId = n.createInlineView(s.nativeInlineSpot);
    ads()->companyView = adViewId;
    HideCompanyBanner();
    n.registerSpot(s.nativePartnerId, s.nativeMediaId, s.nativeFullScreenSpot);
    // The observer is in place before the full-screen spot starts, so a ready event raised during
    // the start is not lost. It captures nothing and therefore does not depend on this object's
    // lifetime.
    n.setSpotObserver([](const std::string& spot) { OnNativeSpotReady(spot); });
    n.startSpot(s.nativeFullScreenSpot);
}

// Creates, loads and then hides the view, so that a later show call has a view to reveal. The same
// name constant must be used for all calls on a view; the two methods below follow the same order.
void AdController::RequestBottomBanner() {
    auto& b = ads()->banners();
    b.createView(bannerView, AdSettings::Get().bannerBottomUnit, rt::services::AdSize::Banner,
                 rt::services::AdPosition::Bottom);
    b.loadView(bannerView);
    b.hideView(bannerView);
}

void AdController::RequestTopBanner() {
    auto& b = ads()->banners();
    b.createView(topBannerView, AdSettings::Get().bannerTopUnit, rt::services::AdSize::Banner,
                 rt::services::AdPosition::Top);
    b.loadView(topBannerView);
    b.hideView(topBannerView);
}

void AdController::RequestRectangleBanner() {
    auto& b = ads()->banners();
    b.createView(rectangleBannerView, AdSettings::Get().bannerRectangleUnit,
                 rt::services::AdSize::MediumRectangle, rt::services::AdPosition::Bottom);
    b.loadView(rectangleBannerView);
    b.hideView(rectangleBannerView);
}

// Ends in one of three ways: an immediate payout with ads off, `noMovie` when no video is
// available, or a video whose outcome is reported later to `VideoScript`. In the first two no
// video event follows, so the music is started here.
void AdController::ShowMovieAd() {
    if (!adsShown()) {
        // Without ads the offer pays at once, as a video watched to the end would.
        watchMovie = true;
        UserData::SetFlag("pause", false);
        Sound::PlayBGM("game", 1.0f);
        return;
    }
    if (!ads()->mediation().rewardedVideoAvailable()) {
        // Nothing to show: say so instead of leaving the player with a silent tap.
        noMovie = true;
        Sound::PlayBGM("game", 1.0f);
        return;
    }
    ads()->mediation().presentRewardedVideo();
}

// The counter goes back to 0 even when ads are off, so the next counted return gives 1 in either
// case.
void AdController::ShowInterstitial() {
    if (adsShown()) ads()->showInterstitial(nullptr);
    UserData::SetInt("PausedCount", 0);
}

void AdController::ShowBottomBanner() {
    ShowAdXBottomBanner();
}

void AdController::HideBottomBanner() {
    HideAdXBottomBanner();
}

void AdController::ShowAdXBottomBanner() {
    if (!adsShown()) return;
    // Hiding first means the show call starts from a hidden view even if the banner is already up.
    ads()->banners().hideView(bannerView);
    ads()->banners().showView(bannerView);
}

void AdController::HideAdXBottomBanner() {
    if (adsShown()) ads()->banners().hideView(bannerView);
}

void AdController::ShowTopBanner() {
    if (adsShown()) ads()->banners().showView(topBannerView);
}

void AdController::HideTopBanner() {
    if (adsShown()) ads()->banners().hideView(topBannerView);
}

void AdController::ShowRectangleBanner() {
    if (adsShown()) ads()->banners().showView(rectangleBannerView);
}

void AdController::HideRectangleBanner() {
    if (adsShown()) ads()->banners().hideView(rectangleBannerView);
}

void AdController::ShowCompanyBanner() {
    if (adsShown() && adViewId) ads()->native().setInlineVisible(adViewId, true);
}

void AdController::HideCompanyBanner() {
    if (adsShown() && adViewId) ads()->native().setInlineVisible(adViewId, false);
}

// Goes through the ready handler to share its checks; with ads off or no full-screen spot
// configured, nothing happens.
void AdController::ShowCompanyAd() {
    OnNativeSpotReady(AdSettings::Get().nativeFullScreenSpot);
}

void AdController::OnNativeSpotReady(const std::string& spotId) {
    const std::string& fullScreen = AdSettings::Get().nativeFullScreenSpot;
    // The observer is not tied to one spot, so other ids, such as the inline one, are dropped
    // here. The test for an empty setting is needed as well: an empty `spotId` would otherwise
    // equal an empty setting and be shown.
    if (!adsShown() || fullScreen.empty() || spotId != fullScreen) return;
    ads()->native().showSpot(spotId);
}

// Going to the background clears the reward mark, so that on return it tells only of a video paid
// out during this visit. Coming back then counts the return and decides whether "pause" is set
// again.
void AdController::OnApplicationPause(bool isPaused) {
    if (adsShown()) ads()->mediation().setPaused(isPaused);
    if (isPaused) {
        rewardWhilePaused = false;
        UserData::SetFlag("pause", true);
        log(engine(), "<color=red>onPause</color>");
        return;
    }
    // This flag excuses exactly one return: it is cleared here, the counter stays as it is, and
    // "pause" is not set again.
    if (UserData::GetFlag("Twetter")) {
        UserData::SetFlag("Twetter", false);
        return;
    }
    const int before = UserData::GetInt("PausedCount");
    // A counter of 2 becomes 3, but one at the largest int stays there, since adding 1 would
    // overflow a signed int, which is undefined behaviour.
    const int count = before == std::numeric_limits<int>::max() ? before : before + 1;
    UserData::SetInt("PausedCount", count);
    // Where frames run in the background (a desktop window) the game scene has already seen
    // and cleared "pause"; set it again so that its check runs on the first frame back, as on
    // a phone. A video's reward during the visit keeps it cleared.
    if (!rewardWhilePaused) UserData::SetFlag("pause", true);
    log(engine(), "<color=red>Tester onResume</color>" + std::to_string(count));
}

void AdController::Enqueue(std::function<void()> action) {
    // An empty function is refused here because calling it in `update` would throw
    // `std::bad_function_call`.
    if (!action) return;
    std::lock_guard<std::mutex> hold(queueLock_);
    _mainQueue.push_back(std::move(action));
}

// With three actions waiting, of which the second enqueues a fourth, this frame runs three and the
// next one runs the fourth. Order of arrival is kept.
void AdController::update() {
    // One action at a time under the lock, run outside it. Only the actions waiting when the
    // frame began run now: one that enqueues another cannot keep the frame from ending.
    size_t waiting = 0;
    {
        std::lock_guard<std::mutex> hold(queueLock_);
        waiting = _mainQueue.size();
    }
    for (; waiting > 0; --waiting) {
        std::function<void()> action;
        {
            std::lock_guard<std::mutex> hold(queueLock_);
            // The lock was free since the count was taken, so the count alone does not prove that
            // an action is left; `front` on an empty deque is undefined.
            if (_mainQueue.empty()) return;
            action = std::move(_mainQueue.front());
            _mainQueue.pop_front();
        }
        // The lock must be released by now: an action may call `Enqueue`, and locking a
        // `std::mutex` twice on one thread is undefined, in practice a deadlock.
        action();
    }
}

}  // namespace game

MW_REGISTER_VIEW(game::AdController);
