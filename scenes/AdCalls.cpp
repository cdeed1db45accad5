/*
 * Forwards each placement call to the ad service of the current engine. The service is looked up
 * again on every call, so with no engine or no ad service the call does nothing.
 */
#include "scenes/AdCalls.h"

#include "runtime/Engine.h"

namespace game {

namespace {
rt::services::Ads* ads() {
    rt::Engine* e = rt::Engine::current();
    return e ? e->services().ads : nullptr;
}
}  // namespace

void AdCalls::ShowCompanyBanner() {
    if (auto* a = ads()) a->showBanner("company");
}
void AdCalls::HideCompanyBanner() {
    if (auto* a = ads()) a->hideBanner("company");
}
void AdCalls::HideBottomBanner() {
    if (auto* a = ads()) a->hideBanner("bottom");
}
void AdCalls::HideTopBanner() {
    if (auto* a = ads()) a->hideBanner("top");
}
void AdCalls::ShowCompanyAd() {
    if (auto* a = ads()) a->showInterstitial(nullptr);
}

}  // namespace game
