/*
 * Draws advertisements from local templates and plays the library events that go with them.
 * Banners and inline views are placements whose loaded and shown flags are turned into an object
 * on screen by `refresh`. Full-screen ads share the single `full_` state: `openFull` fills it,
 * `update` counts it down and pays the reward, and `closeFull` clears it and reports the end.
 * `update` has to run each frame, since countdowns, spot reports and the return from a banner
 * click advance nowhere else.
 */
#include "runtime/services/HouseAds.h"

#include <cmath>

#include "runtime/Button.h"
#include "runtime/Engine.h"
#include "runtime/Label.h"
#include "runtime/SpriteRenderer.h"

namespace rt::services {

namespace {

// Draw order: the mediation banner under the banner library's, the native banner above both,
// and full-screen ads above everything, the black-out included.
constexpr int kMediationBannerOrder = 19000;
constexpr int kBannerOrder = 19100;
constexpr int kInlineOrder = 19200;
constexpr int kFullScreenOrder = 20000;
// Heights are measured from the middle of the canvas, so the edges lie at y = 960 and y = -960.
constexpr float kCanvasHalfHeight = 960.0f;

Vec2 dpSize(AdSize size) {
    return size == AdSize::Banner ? Vec2{320, 50} : Vec2{300, 250};
}

const char* bannerTemplate(AdSize size) {
    return size == AdSize::Banner ? "Prefabs/Ad/AdBanner" : "Prefabs/Ad/AdRectangle";
}

Engine* engine() {
    return Engine::current();
}

// A missing root, child or label is skipped silently, so a template may leave out parts it does
// not use.
void setText(Object* root, const char* name, const std::string& text) {
    Object* o = root ? root->findDeep(name) : nullptr;
    if (auto* l = o ? o->getComponent<Label>() : nullptr) l->text = text;
}

void onClick(Object* root, const char* name, std::function<void()> fn) {
    Object* o = root ? root->findDeep(name) : nullptr;
    if (auto* b = o ? o->getComponent<Button>() : nullptr) b->addListener(std::move(fn));
}

}  // namespace

HouseAds::HouseAds() = default;

HouseAds::~HouseAds() = default;

// Without an engine or a platform the answer is false, which makes the overlay texts English.
bool HouseAds::japanese() const {
    Engine* e = engine();
    return e && e->services().platform && e->services().platform->language() == "Japanese";
}

// The engine is given the root, and the pointer returned is only for immediate use: callers keep a
// weak reference and lock it again later.
Object* HouseAds::build(const std::string& templatePath, int sortOrder) {
    Engine* e = engine();
    if (!e) return nullptr;
    auto root = e->templates().build(templatePath);
    if (!root) return nullptr;
    root->setPersistent(true);
    root->setSortOrder(sortOrder);
    return e->addRoot(root);
}

void HouseAds::place(Object& o, AdSize size, AdPosition position) {
    // Templates are drawn at the standard size in design pixels; place them at their edge.
    const float h = dpSize(size).y * kDesignPixelsPerDp;
    // The position is the centre of the ad, half its height in from the edge. A banner is 50 * 3 =
    // 150 high, so at the bottom y = -960 + 75 = -885; a rectangle is 750 high and sits at -585.
    const float y =
        position == AdPosition::Top ? kCanvasHalfHeight - h / 2 : -kCanvasHalfHeight + h / 2;
    o.transform().position = {0, y, 0};
}

// Brings the object in line with the flags. It is built on the first call that finds the placement
// both loaded and shown, so loading and showing may come in either order. If building fails
// nothing is stored, and the next call tries again.
void HouseAds::refresh(Placement& p, const std::string& templatePath, int sortOrder) {
    const bool visible = p.loaded && p.shown;
    auto o = p.object.lock();
    if (!o && visible) {
        Object* made = build(templatePath, sortOrder);
        if (!made) return;
        place(*made, p.size, p.position);
        p.object = made->weak_from_this();
        o = p.object.lock();
    }
    // An object already marked for destruction is left as it is; otherwise hiding only deactivates
    // it, and a later show reuses it.
    if (o && !o->destroyPending()) o->setActive(visible);
}

void HouseAds::update(float dt) {
    for (auto it = spotsLoading_.begin(); it != spotsLoading_.end();) {
        it->second -= dt;
        if (it->second > 0) {
            ++it;
            continue;
        }
        // The name is copied because erasing frees the key, and the entry is gone before the
        // observer runs. The observer may therefore start the same spot again: inserting into a
        // map leaves `it` valid.
        const std::string spot = it->first;
        it = spotsLoading_.erase(it);
        if (observer_) observer_(spot);
    }
    // The outer test lets the return be reported once per trip. With steps of 0.2 s, 0.5 goes to
    // 0.3, 0.1 and then below zero, and the third step sends the dismissal.
    if (awayLeft_ > 0) {
        awayLeft_ -= dt;
        if (awayLeft_ <= 0) {
            // Back from the advertiser's page.
            if (Engine* e = engine()) e->pushAppFocus(false);
            emit([](MediationEvents& ev) { ev.onBannerAdScreenDismissed(); });
        }
    }
    if (full_.kind == Full::None) return;
    if (full_.object.expired()) {
        // The overlay went away without its close control (a test tore the world down).
        full_ = FullScreen();
        return;
    }
    if (full_.left > 0) {
        // Clamping makes the countdown end at exactly 0, which the comparisons with 0 here and in
        // `updateFullLabels` depend on: 0.3 s left and a step of 0.5 s gives 0, not -0.2.
        full_.left = std::max(0.0f, full_.left - dt);
        if (full_.left == 0 && full_.kind == Full::Rewarded && !full_.paid) {
            // Marked before the events go out, so one video pays once. The overlay then stays up
            // until the player closes it.
            full_.paid = true;
            emit([](MediationEvents& ev) { ev.onRewardedVideoAdEnded(); });
            emit([](MediationEvents& ev) { ev.onRewardedVideoAdRewarded("DefaultRewardedVideo"); });
        }
    }
    updateFullLabels();
}

void HouseAds::updateFullLabels() {
    auto o = full_.object.lock();
    if (!o) return;
    const bool ja = japanese();
    // Rounded up, so 4.2 s reads as 5 and the text reaches 0 only when the countdown is really
    // over.
    const int secs = static_cast<int>(std::ceil(full_.left));
    std::string line;
    if (full_.kind == Full::Rewarded) {
        line = full_.paid ? (ja ? "報酬を獲得しました" : "Reward earned")
                          : (ja ? "報酬まであと " + std::to_string(secs) + " 秒"
                                : "Reward in " + std::to_string(secs) + " s");
    } else if (full_.kind == Full::Interstitial) {
        line = secs > 0 ? (ja ? "あと " + std::to_string(secs) + " 秒で閉じられます"
                              : "You can close this in " + std::to_string(secs) + " s")
                        : "";
    }
    setText(o.get(), "AdCountdown", line);
    if (Object* close = o->findDeep("AdClose")) {
        // An interstitial can be closed once its countdown is over; a video at any time.
        close->setActive(full_.kind != Full::Interstitial || full_.left == 0);
    }
    if (Object* bar = o->findDeep("AdProgress")) {
        const float total = full_.kind == Full::Rewarded ? kRewardSeconds : kInterstitialSeconds;
        // The filled share of the bar: with 2 of 5 seconds left it is 1 - 0.4 = 0.6. The lower
        // bound below keeps the scale above zero at the start.
        const float done = total > 0 ? 1.0f - full_.left / total : 1.0f;
        bar->transform().scale = {std::max(0.001f, done), 1};
    }
}

// Reports failure only through `full_`: if the template cannot be built, the state is untouched
// and its kind stays `None`, which the present methods check afterwards. A company card gets no
// countdown, so it can be closed at once.
void HouseAds::openFull(Full kind, const std::string& templatePath) {
    Object* o = build(templatePath, kFullScreenOrder);
    if (!o) return;
    full_ = FullScreen();
    full_.kind = kind;
    full_.left = kind == Full::Rewarded       ? kRewardSeconds
                 : kind == Full::Interstitial ? kInterstitialSeconds
                                              : 0;
    full_.object = o->weak_from_this();
    if (Object* bar = o->findDeep("AdProgress")) bar->setActive(kind != Full::Company);
    // The handler keeps a plain pointer to this object, which must therefore outlive the overlay.
    onClick(o, "AdClose", [this] { closeFull(); });
    updateFullLabels();
}

// The kind is saved and the state cleared before any event is sent, so a listener that hears the
// close can present the next ad straight away. Closing a video early sends the close without a
// reward, and a company card sends nothing.
void HouseAds::closeFull() {
    const Full kind = full_.kind;
    if (auto o = full_.object.lock()) o->destroy();
    full_ = FullScreen();
    if (kind == Full::Interstitial) emit([](MediationEvents& ev) { ev.onInterstitialAdClosed(); });
    if (kind == Full::Rewarded) emit([](MediationEvents& ev) { ev.onRewardedVideoAdClosed(); });
}

std::string HouseAds::fullScreenShown() const {
    switch (full_.kind) {
        case Full::Interstitial:
            return "interstitial";
        case Full::Rewarded:
            return "rewarded";
        case Full::Company:
            return "company";
        case Full::None:
            break;
    }
    return "";
}

// Only the first call has an effect. It makes rewarded videos available from then on, and the key
// is not used.
void HouseAds::initialize(const std::string&) {
    if (initialized_) return;
    initialized_ = true;
    emit([](MediationEvents& ev) { ev.onRewardedVideoAvailabilityChanged(true); });
}

void HouseAds::loadInterstitial() {
    interstitialLoaded_ = true;
    emit([](MediationEvents& ev) { ev.onInterstitialAdReady(); });
}

void HouseAds::presentInterstitial() {
    // Each show needs its own load: after load and present, a second present fails with 520 until
    // `loadInterstitial` is called again. A refusal because another ad is up keeps the loaded one.
    if (!interstitialLoaded_ || full_.kind != Full::None) {
        emit([](MediationEvents& ev) { ev.onInterstitialAdShowFailed({520, "no ad is ready"}); });
        return;
    }
    // Used up before drawing, so an attempt that ends in 521 also needs a new load.
    interstitialLoaded_ = false;
    openFull(Full::Interstitial, "Prefabs/Ad/AdFullScreen");
    if (full_.kind != Full::Interstitial) {
        emit([](MediationEvents& ev) { ev.onInterstitialAdShowFailed({521, "cannot draw"}); });
        return;
    }
    emit([](MediationEvents& ev) { ev.onInterstitialAdOpened(); });
    emit([](MediationEvents& ev) { ev.onInterstitialAdShowSucceeded(); });
}

// Unlike an interstitial, a video uses up no load: once initialized, it can be shown again
// whenever no full-screen ad is up. The ended and rewarded events come later, from `update`.
void HouseAds::presentRewardedVideo() {
    if (!initialized_ || full_.kind != Full::None) {
        emit([](MediationEvents& ev) {
            ev.onRewardedVideoAdShowFailed({520, "no video is ready"});
        });
        return;
    }
    openFull(Full::Rewarded, "Prefabs/Ad/AdVideo");
    if (full_.kind != Full::Rewarded) {
        emit([](MediationEvents& ev) { ev.onRewardedVideoAdShowFailed({521, "cannot draw"}); });
        return;
    }
    emit([](MediationEvents& ev) { ev.onRewardedVideoAdOpened(); });
    emit([](MediationEvents& ev) { ev.onRewardedVideoAdStarted(); });
}

void HouseAds::loadBanner(AdSize size, AdPosition position) {
    mediationBanner_.size = size;
    mediationBanner_.position = position;
    mediationBanner_.loaded = true;
    mediationBanner_.shown = true;  // a mediation banner shows itself once loaded
    // This has to precede the click hook, because it creates the object that holds the card.
    refresh(mediationBanner_, "Prefabs/Ad/AdMediationBanner", kMediationBannerOrder);
    if (auto o = mediationBanner_.object.lock())
        onClick(o.get(), "AdCard", [this] { clickMediationBanner(); });
    emit([](MediationEvents& ev) { ev.onBannerAdLoaded(); });
}

void HouseAds::destroyBanner() {
    // Destroyed at the end of the frame, so a click handler may destroy its own banner.
    if (auto o = mediationBanner_.object.lock()) o->destroy();
    // Dropping the old reference as well lets a following `loadBanner` build a new object while
    // the old one still awaits destruction.
    mediationBanner_ = Placement();
}

void HouseAds::clickMediationBanner() {
    if (awayLeft_ > 0) return;  // already away
    emit([](MediationEvents& ev) { ev.onBannerAdClicked(); });
    emit([](MediationEvents& ev) { ev.onBannerAdScreenPresented(); });
    emit([](MediationEvents& ev) { ev.onBannerAdLeftApplication(); });
    // On a phone the click opens the advertiser's page outside the game; here the trip away
    // and back is played through the app's own background and foreground notifications.
    if (Engine* e = engine()) e->pushAppFocus(true);
    // Starts the trip that `update` ends; until then further clicks are ignored.
    awayLeft_ = kAwaySeconds;
}

// Draws nothing yet: the view appears after both `loadView` and `showView`. Reusing a name
// destroys the old object and starts again unloaded and hidden.
void HouseAds::createView(const std::string& view, const std::string& unitId, AdSize size,
                          AdPosition position) {
    if (auto old = views_[view].object.lock()) old->destroy();
    Placement p;
    p.unit = unitId;
    p.size = size;
    p.position = position;
    views_[view] = p;
}

void HouseAds::loadView(const std::string& view) {
    auto it = views_.find(view);
    if (it == views_.end()) return;
    it->second.loaded = true;
    refresh(it->second, bannerTemplate(it->second.size), kBannerOrder);
}

void HouseAds::showView(const std::string& view) {
    auto it = views_.find(view);
    if (it == views_.end()) return;
    it->second.shown = true;
    refresh(it->second, bannerTemplate(it->second.size), kBannerOrder);
}

// The view stays loaded, so `showView` alone brings it back. As in the other view calls, an
// unknown name is ignored.
void HouseAds::hideView(const std::string& view) {
    auto it = views_.find(view);
    if (it == views_.end()) return;
    it->second.shown = false;
    refresh(it->second, bannerTemplate(it->second.size), kBannerOrder);
}

// Answers from the flags and not from the object, so a view counts as shown even if its template
// could not be built.
bool HouseAds::viewShown(const std::string& view) const {
    auto it = views_.find(view);
    return it != views_.end() && it->second.loaded && it->second.shown;
}

void HouseAds::registerSpot(const std::string&, const std::string&, const std::string&) {}

// Starting a spot that is still loading sets its wait back to the full time.
void HouseAds::startSpot(const std::string& spotId) {
    // The full-screen spot reports ready once its card has "loaded"; inline spots need no report.
    if (!spotId.empty()) spotsLoading_[spotId] = kSpotLoadSeconds;
}

int HouseAds::createInlineView(const std::string&) {
    Placement p;
    p.size = AdSize::Banner;
    p.position = AdPosition::Bottom;
    p.loaded = true;
    inline_.push_back(p);
    // Ids are the index plus one: the first view is `inline_[0]` with id 1, leaving 0 to mean no
    // view. Views are never removed, so an id stays valid.
    return static_cast<int>(inline_.size());
}

// Ids outside 1 to the number of views are ignored, 0 included. Inline views count as loaded from
// creation, so this flag alone decides whether one is drawn.
void HouseAds::setInlineVisible(int viewId, bool visible) {
    if (viewId < 1 || viewId > static_cast<int>(inline_.size())) return;
    Placement& p = inline_[viewId - 1];
    p.shown = visible;
    refresh(p, "Prefabs/Ad/AdCompanyBanner", kInlineOrder);
}

bool HouseAds::inlineVisible(int viewId) const {
    return viewId >= 1 && viewId <= static_cast<int>(inline_.size()) && inline_[viewId - 1].shown;
}

// No mediation event is sent for this card, whether it opens, is refused or cannot be built.
void HouseAds::showSpot(const std::string&) {
    if (full_.kind != Full::None) return;  // one full-screen ad at a time
    openFull(Full::Company, "Prefabs/Ad/AdCompany");
}

}  // namespace rt::services
