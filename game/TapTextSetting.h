#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/TapTextSettingBase.h"
#include "runtime/Component.h"

namespace rt {
class Resources;
}

namespace game {

/// The tap-text table: a Japanese and an English map, filled from data/taptexts.tsv when the
/// component is created.
class TapTextSetting : public rt::Component {
  public:
    std::map<std::string, TapTextSettingBase> tapTextSetting;
    std::map<std::string, TapTextSettingBase> tapTextSetting_Overseas;

    void awake() override;
    /// Fills both maps from data/taptexts.tsv; the problem (naming the file, the line and what
    /// was expected) when the table cannot be used, leaving the maps empty.
    std::optional<std::string> Load(rt::Resources& resources);
    /// The record `textID` in the device language; nullopt (and a debug message) when missing.
    std::optional<TapTextSettingBase> GetTapTextData(const std::string& textID) const;
};

}  // namespace game
