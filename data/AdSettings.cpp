/*
 * Fills one shared settings object from JSON and checks the form of each value before taking it.
 * Load fetches the document and hands it to Read, which goes through the fields and collects a
 * message for each one refused, so one bad value doesn't keep the others from being taken. The
 * checks look at form alone, not at whether an identifier exists.
 */
#include "data/AdSettings.h"

#include <cctype>

#include "runtime/Resources.h"

namespace game {

namespace {
AdSettings& instance() {
    static AdSettings s;
    return s;
}
}  // namespace

AdSettings& AdSettings::Get() {
    return instance();
}

void AdSettings::resetStatics() {
    // Assigns over the existing object, so references obtained from Get stay valid and see the
    // defaults again.
    instance() = AdSettings();
}

bool AdSettings::IsDigits(const std::string& t, size_t count) {
    if (t.size() != count) return false;
    for (char c : t) {
        // The cast is needed because isdigit has undefined behaviour for negative values, which a
        // plain char can hold in non-ASCII text.
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool AdSettings::IsAppKey(const std::string& t) {
    if (t.size() != 8) return false;
    for (char c : t) {
        // Capital letters are refused: "12ab34cd" passes, "12AB34CD" does not.
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) return false;
    }
    return true;
}

bool AdSettings::IsBannerUnit(const std::string& t) {
    const std::string prefix = kUnitPrefix;
    // Searching backwards from position 0 can match just at the start, which makes this a prefix
    // test.
    if (t.rfind(prefix, 0) != 0) return false;
    const std::string rest = t.substr(prefix.size());
    const size_t slash = rest.find('/');
    // A second slash would land in the last part, where IsDigits refuses it. The npos test must
    // come first, as the substr calls rely on a real position.
    return slash != std::string::npos && IsDigits(rest.substr(0, slash), 16) &&
           IsDigits(rest.substr(slash + 1), 10);
}

std::vector<std::string> AdSettings::Read(const rt::Json& j) {
    std::vector<std::string> problems;
    const std::string file = "data/ads.json: ";
    if (!j.is_object()) return {file + "not a JSON object"};
    auto text = [&](const char* key, std::string& out, bool (*ok)(const std::string&),
                    const char* form) {
        // A missing key or a value of another type becomes an empty string, which every form used
        // below refuses, so it is reported and the field keeps its value.
        const std::string v =
            j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
        if (!ok(v)) {
            problems.push_back(file + key + " \"" + v + "\" is not " + form);
            return;
        }
        out = v;
    };
    text(
        "network", network, [](const std::string& v) { return v == "house" || v == "scripted"; },
        "\"house\" or \"scripted\"");
    text(
        "scriptNetwork", scriptNetwork,
        [](const std::string& v) { return v == "house" || v == "scripted"; },
        "\"house\" or \"scripted\"");
    // The text "true" or the number 1 doesn't count as a boolean and leaves showAds as it was.
    if (j.contains("showAds") && j["showAds"].is_boolean()) {
        showAds = j["showAds"].get<bool>();
    } else {
        problems.push_back(file + "showAds must be true or false");
    }
    text("mediationAppKey", mediationAppKey, &IsAppKey, "8 lowercase hexadecimal digits");
    // Kept in a local because `text` takes a bare pointer, which must stay valid through the three
    // calls.
    const std::string unitForm =
        std::string("a unit id (") + kUnitPrefix + ", 16 digits, a slash, 10 digits)";
    text("bannerBottom", bannerBottomUnit, &IsBannerUnit, unitForm.c_str());
    text("bannerTop", bannerTopUnit, &IsBannerUnit, unitForm.c_str());
    text("bannerRectangle", bannerRectangleUnit, &IsBannerUnit, unitForm.c_str());
    text(
        "nativePartnerId", nativePartnerId, [](const std::string& v) { return IsDigits(v, 5); },
        "5 digits");
    text(
        "nativeMediaId", nativeMediaId, [](const std::string& v) { return IsDigits(v, 6); },
        "6 digits");
    text(
        "nativeInlineSpot", nativeInlineSpot, [](const std::string& v) { return IsDigits(v, 7); },
        "7 digits");
    text(
        "nativeFullScreenSpot", nativeFullScreenSpot,
        [](const std::string& v) { return IsDigits(v, 7); }, "7 digits");
    // Empty spots were already reported above, so two missing ones don't add this message. On a
    // clash both values stay taken.
    if (!nativeInlineSpot.empty() && nativeInlineSpot == nativeFullScreenSpot)
        problems.push_back(file + "the inline and full-screen spots must differ");
    return problems;
}

std::vector<std::string> AdSettings::Load(rt::Resources& resources) {
    // Set before reading, so it is true after a failed attempt too.
    loaded = true;
    try {
        return Read(resources.json("data/ads.json"));
    } catch (const std::exception& ex) {
        return {ex.what()};
    }
}

}  // namespace game
