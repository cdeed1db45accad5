#pragma once

#include <string>
#include <vector>

#include "runtime/Json.h"

namespace rt {
class Resources;
}

namespace game {

/// Deployment settings from config/settings.json: service identifiers and links. They are
/// values given to the game, not part of its rules; `Load` checks their form.
class Settings {
  public:
    std::string pushAppId;
    rt::Json raw;

    /// Reads and checks the settings from `resources`; returns the problems found (empty when
    /// all is well).
    std::vector<std::string> Load(rt::Resources& resources);
    static Settings& Get();
    static bool IsGuid(const std::string& text);
    static void resetStatics();
};

}  // namespace game
