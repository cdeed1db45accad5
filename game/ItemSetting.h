#pragma once

#include <map>

#include "game/ItemSettingBase.h"
#include "runtime/Component.h"

namespace game {

/// The item table, on the game scene's object "ItemSetting": a Japanese and an English map,
/// filled from data/items.tsv when the component is created.
class ItemSetting : public rt::Component {
  public:
    std::map<int, ItemSettingBase> itemSetting;
    std::map<int, ItemSettingBase> itemSetting_Overseas;

    void awake() override;
    /// The record of `itemID` in the device language (pictures always from the Japanese row).
    /// An unknown number yields a record with number 0 and empty fields, and a debug message.
    ItemSettingBase GetItemData(int itemID) const;
};

}  // namespace game
