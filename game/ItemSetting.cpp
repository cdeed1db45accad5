#include "game/ItemSetting.h"

#include "core/Initializer.h"
#include "core/Registration.h"
#include "data/TsvTable.h"
#include "runtime/Engine.h"

namespace game {

namespace {
int toInt(const std::string& s, int fallback) {
    try {
        return std::stoi(s);
    } catch (...) {
        return fallback;
    }
}
}  // namespace

void ItemSetting::awake() {
    TsvTable t;
    rt::Engine* e = engine();
    if (auto err = TsvTable::Load("data/items.tsv", t)) {
        if (e) e->log().error(*err);
        return;
    }
    for (auto& row : t.rows()) {
        ItemSettingBase b;
        b.itemNumber = toInt(row.at("itemNumber"), 0);
        b.itemName = row.at("itemName");
        b.itemText = row.at("itemText");
        b.itemImage = row.at("itemImage");
        b.itemGetImage = row.at("itemGetImage");
        b.face = row.at("face");
        b.isSynthesis = row.at("isSynthesis") == "1";
        b.synthesisNumber = toInt(row.at("synthesisNumber"), -1);
        b.completionNumber = toInt(row.at("completionNumber"), -1);
        itemSetting[b.itemNumber] = b;
        ItemSettingBase en = b;
        en.itemName = row.at("itemName_en");
        itemSetting_Overseas[b.itemNumber] = en;
    }
}

ItemSettingBase ItemSetting::GetItemData(int itemID) const {
    auto ja = itemSetting.find(itemID);
    if (ja == itemSetting.end()) {
        if (rt::Engine* e = engine()) e->log().debug("item not found: " + std::to_string(itemID));
        return {};
    }
    if (Initializer::IsJapanese()) return ja->second;
    ItemSettingBase out;
    auto en = itemSetting_Overseas.find(itemID);
    if (en != itemSetting_Overseas.end()) out = en->second;
    out.itemImage = ja->second.itemImage;
    out.itemGetImage = ja->second.itemGetImage;
    return out;
}

}  // namespace game

MW_REGISTER_TYPE(game::ItemSetting,
                 [](rt::TypeRegistry& t) { t.add<game::ItemSetting>("ItemSetting"); });
