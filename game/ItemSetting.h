#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/ItemSettingBase.h"
#include "runtime/Component.h"

namespace rt {
class Resources;
}

namespace game {

/// The item table, on the game scene's object "ItemSetting": a Japanese and an English map,
/// filled from data/items.tsv when the component is created.
class ItemSetting : public rt::Component {
  public:
    std::map<int, ItemSettingBase> itemSetting;
    std::map<int, ItemSettingBase> itemSetting_Overseas;

    void awake() override;
    /// Fills both maps from data/items.tsv; the problem (naming the file, the line and what was
    /// expected) when the table cannot be used, leaving the maps empty.
    std::optional<std::string> Load(rt::Resources& resources);
    /// The record of `itemID` in the device language (pictures always from the Japanese row).
    /// An unknown number yields a record with number 0 and empty fields, and a debug message.
    ItemSettingBase GetItemData(int itemID) const;
};

}  // namespace game
