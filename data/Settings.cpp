#include "data/Settings.h"

#include <cctype>

#include "runtime/Resources.h"

namespace game {

namespace {
Settings& instance() {
    static Settings s;
    return s;
}
}  // namespace

Settings& Settings::Get() {
    return instance();
}

void Settings::resetStatics() {
    instance() = Settings();
}

bool Settings::IsGuid(const std::string& t) {
    if (t.size() != 36) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? t[i] != '-' : !std::isxdigit(static_cast<unsigned char>(t[i]))) return false;
    }
    return true;
}

std::vector<std::string> Settings::Load(rt::Resources& resources) {
    static const std::string kFile = "config/settings.json";
    std::vector<std::string> problems;
    rt::Json loaded;
    try {
        loaded = resources.json(kFile);
    } catch (const std::exception& ex) {
        return {ex.what()};
    }
    // Every section is an object of strings, so that a reader of `raw` never meets a value of
    // another kind.
    if (!loaded.is_object()) return {kFile + ": expected a JSON object of sections"};
    for (auto& [section, values] : loaded.items()) {
        if (!values.is_object()) {
            problems.push_back(kFile + ": " + section + ": expected an object of strings");
            continue;
        }
        for (auto& [key, value] : values.items()) {
            if (!value.is_string()) {
                problems.push_back(kFile + ": " + section + "." + key + ": expected a string");
            }
        }
    }
    if (!problems.empty()) return problems;
    raw = std::move(loaded);
    pushAppId = raw.contains("push") ? raw["push"].value("appId", std::string()) : std::string();
    if (!IsGuid(pushAppId)) {
        problems.push_back(kFile + ": push.appId \"" + pushAppId.substr(0, 64) +
                           "\" is not a GUID (8-4-4-4-12 hexadecimal digits)");
    }
    // Links are checked where they are used (URL::Link): a bad one is logged and stays off,
    // and the game plays on.
    return problems;
}

}  // namespace game
