/*
 * Turns a setting's name into a checked address and opens it. The getters add the platform's
 * suffix where needed, `fromSettings` finds the section and `Link` validates the value. Platform
 * and log come from the engine given to `Bind`, so that call goes first; a failure travels on as
 * an empty string.
 */
#include "scenes/URL.h"

#include <set>

#include "core/Initializer.h"
#include "core/Registration.h"
#include "data/Settings.h"
#include "runtime/Engine.h"

namespace game {

namespace {

// Returns a reference to the pointer so that `Bind` and `resetStatics` can assign through it; the
// engine is not owned.
rt::Engine*& boundEngine() {
    static rt::Engine* engine = nullptr;
    return engine;
}

// Each bad setting is reported once per run, not on every tap.
std::set<std::string>& reported() {
    static std::set<std::string> keys;
    return keys;
}

void report(const std::string& key, const std::string& why) {
    // `insert` yields false for a key already held. The reason plays no part: a key once missing
    // and later malformed gives one message.
    if (!reported().insert(key).second) return;
    if (rt::Engine* e = boundEngine())
        e->log().error("config/settings.json: links." + key + " " + why + "; the link is off");
}

std::string fromSettings(const std::string& key) {
    const rt::Json& raw = Settings::Get().raw;
    static const rt::Json empty = rt::Json::object();
    const auto it = raw.is_object() ? raw.find("links") : raw.end();
    // A missing section is passed on as an empty object, so `Link` reports the single key as
    // missing.
    return URL::Link(it != raw.end() ? *it : empty, key);
}

}  // namespace

bool URL::IsLink(const std::string& text) {
    static const std::string scheme = "https://";
    if (text.rfind(scheme, 0) != 0 || text.size() == scheme.size()) return false;
    if (text[scheme.size()] == '/') return false;
    // Unsigned, since a signed UTF-8 byte of 0x80 or more would be negative and count as a control
    // character.
    for (unsigned char ch : text) {
        if (ch <= 0x20 || ch == 0x7F) return false;
    }
    return true;
}

std::string URL::Link(const rt::Json& links, const std::string& key) {
    if (!links.is_object() || !links.contains(key)) {
        report(key, "is missing");
        return {};
    }
    const rt::Json& v = links.at(key);
    if (!v.is_string() || !IsLink(v.get<std::string>())) {
        report(key, "is not an https:// link");
        return {};
    }
    return v.get<std::string>();
}

void URL::Bind(rt::Engine* engine) {
    boundEngine() = engine;
}

std::string URL::PlatformKey(const std::string& base) {
    rt::Engine* e = boundEngine();
    const PlatformMode mode = Initializer::platformMode(e ? e->services().platform : nullptr);
    return base + (mode == PlatformMode::iOS ? "Ios" : "Android");
}

std::string URL::GetStoreURL() {
    return fromSettings(PlatformKey("store"));
}
std::string URL::OtherAppURL() {
    return fromSettings(PlatformKey("developer"));
}
std::string URL::CrossPromotionURL() {
    return fromSettings(PlatformKey("crossPromotion"));
}
std::string URL::PrivacyPolicyURL() {
    return fromSettings("privacyPolicy");
}
std::string URL::GetTwitterURL() {
    return fromSettings("twitter");
}
std::string URL::GameURL(int number) {
    // Returns before any setting is read, so a number out of range logs nothing. Number 3 on
    // Android reads "game3Android".
    if (number < 1 || number > 12) return {};
    return fromSettings(PlatformKey("game" + std::to_string(number)));
}
std::string URL::ShareURL() {
    return fromSettings(PlatformKey("share"));
}

bool URL::Open(const std::string& link) {
    rt::Engine* e = boundEngine();
    if (link.empty() || !e || !e->services().platform) return false;
    e->services().platform->openUrl(link);
    return true;
}

void URL::resetStatics() {
    reported().clear();
    boundEngine() = nullptr;
}

}  // namespace game

MW_REGISTER_STATICS(game::URL);
