#pragma once

#include <map>

#include "data/HintSettingBase.h"
#include "runtime/Component.h"

namespace rt {
class Log;
class Resources;
}  // namespace rt

namespace game {

/// The hint table, on the hint scene's object "HintSetting": the Japanese and the Overseas
/// records of the 18 stages, read from data/hints.tsv once and shared by every instance.
class HintSetting : public rt::Component {
  public:
    static std::map<int, HintSettingBase> hintSetting;
    static std::map<int, HintSettingBase> hintSetting_Overseas;

    /// A copy of the record of `hintID` in the device language. A record missing from that
    /// table is taken from the other one; with none at all the fields are empty (and a debug
    /// message in `log` says so), so the scene goes on. The tables are read from `resources`
    /// the first time.
    static HintSettingBase GetHintData(int hintID, rt::Resources& resources, rt::Log& log);
    static void resetStatics();

  private:
    static void Load(rt::Resources& resources, rt::Log& log);
    static bool loaded_;
};

}  // namespace game
