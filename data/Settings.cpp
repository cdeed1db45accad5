#include "data/Settings.h"

#include <cctype>

#include "runtime/Engine.h"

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

std::vector<std::string> Settings::Load() {
    std::vector<std::string> problems;
    rt::Engine* e = rt::Engine::current();
    if (!e) return {"no engine"};
    try {
        raw = e->resources().json("config/settings.json");
    } catch (const std::exception& ex) {
        return {ex.what()};
    }
    pushAppId = raw.value("/push/appId"_json_pointer, std::string());
    if (!IsGuid(pushAppId)) {
        problems.push_back("config/settings.json: push.appId \"" + pushAppId +
                           "\" is not a GUID (8-4-4-4-12 hexadecimal digits)");
    }
    if (raw.contains("links")) {
        for (auto& [key, value] : raw["links"].items()) {
            const std::string url = value.is_string() ? value.get<std::string>() : "";
            if (url.rfind("https://", 0) != 0) {
                problems.push_back("config/settings.json: links." + key +
                                   " must be an https:// link");
            }
        }
    }
    return problems;
}

}  // namespace game
