/*
 * Receives the mediation library's callbacks and turns them into flags in `AdController`, music
 * changes and requests for the next ad. `start` subscribes the object and `onDestroy` takes it off
 * the list; in between, the overrides in the class forward each event to its handler here.
 */
#include "ads/VideoScript.h"

#include <limits>

#include "ads/AdController.h"
#include "core/Registration.h"
#include "core/Sound.h"
#include "core/UserData.h"
#include "runtime/Engine.h"
#include "runtime/services/Ads.h"

namespace game {

void VideoScript::debug(const std::string& text) const {
    if (rt::Engine* e = engine()) e->log().debug(text);
}

void VideoScript::start() {
    if (auto* ads = AdController::ads()) {
        ads->mediation().addListener(this);
        subscribed_ = true;
    }
}

void VideoScript::onDestroy() {
    // The library holds a raw pointer to this object, so it must be removed before destruction;
    // `subscribed_` skips the removal when `start` found no ads.
    if (auto* ads = AdController::ads(); ads && subscribed_) ads->mediation().removeListener(this);
    subscribed_ = false;
}

// Clearing "pause" is not enough alone: `rewardWhilePaused` also stops `OnApplicationPause` from
// setting it again on return. The music waits for the closed event.
void VideoScript::RewardedVideoAdRewardedEvent(const std::string&) {
    AdController::watchMovie = true;
    AdController::rewardWhilePaused = true;
    UserData::SetFlag("pause", false);
}

void VideoScript::RewardedVideoAdClosedEvent() {
    Sound::PlayBGM("game", 1.0f);
}

void VideoScript::RewardedVideoAdOpenedEvent() {
    debug("Tester 開いた");
}

void VideoScript::RewardedVideoAvailabilityChangedEvent(bool canShowAd) {
    debug(std::string("Tester 広告在庫の有無, value = ") + (canShowAd ? "True" : "False"));
}

void VideoScript::RewardedVideoAdShowFailedEvent(const rt::services::AdError&) {
    // No closed event follows a failed show: bring the music back and tell the player.
    AdController::noMovie = true;
    Sound::PlayBGM("game", 1.0f);
}

void VideoScript::InterstitialAdOpenedEvent() {
    Sound::StopAllSound();
    debug("Tester インステ表示");
}

void VideoScript::InterstitialAdClosedEvent() {
    Sound::PlayBGM("game", 1.0f);
    // `AdController::start` loads only the first interstitial; each later one is requested here.
    if (auto* ads = AdController::ads()) ads->mediation().loadInterstitial();
}

void VideoScript::InterstitialAdReadyEvent() {
    debug("Tester インステ表示可能");
}

void VideoScript::InterstitialAdShowFailEvent(const rt::services::AdError& error) {
    debug("Tester インステ表示失敗, code :  " + std::to_string(error.code) +
          ", description : " + error.description);
}

void VideoScript::BannerAdClickedEvent() {
    // The click usually takes the player out of the game; the return counts one again.
    const int count = UserData::GetInt("PausedCount");
    // A counter of 2 drops to 1 and the return makes it 2 again, so the click costs nothing. The
    // smallest int is left alone to avoid overflow.
    UserData::SetInt("PausedCount", count == std::numeric_limits<int>::min() ? count : count - 1);
    if (auto* ads = AdController::ads()) {
        ads->mediation().destroyBanner();
        ads->mediation().loadBanner(rt::services::AdSize::Banner, rt::services::AdPosition::Bottom);
    }
}

}  // namespace game

MW_REGISTER_VIEW(game::VideoScript);
