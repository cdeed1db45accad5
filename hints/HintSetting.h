#pragma once

#include <map>

#include "data/HintSettingBase.h"
#include "runtime/Component.h"

namespace game {

/// The hint table, on the hint scene's object "HintSetting": the Japanese and the Overseas
/// records of the 18 stages, read from data/hints.tsv once and shared by every instance.
class HintSetting : public rt::Component {
  public:
    static std::map<int, HintSettingBase> hintSetting;
    static std::map<int, HintSettingBase> hintSetting_Overseas;

    /// A copy of the record of `hintID` in the device language. A record missing from that
    /// table is taken from the other one; with none at all the fields are empty (and a debug
    /// message says so), so the scene goes on.
    static HintSettingBase GetHintData(int hintID);
    static void resetStatics();

  private:
    static void Load();
    static bool loaded_;
};

}  // namespace game
