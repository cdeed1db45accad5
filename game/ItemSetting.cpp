/*
 * Loads the item table into two maps, one per language, and answers lookups by item number. The
 * component loads on awake and logs a problem instead of stopping. Loading is all or nothing: the
 * first bad row empties both maps, so lookups never see half a table. A lookup needs the Japanese
 * row to exist, then picks the record for the current language.
 */
#include "game/ItemSetting.h"

#include "core/Initializer.h"
#include "core/Registration.h"
#include "data/TsvTable.h"
#include "runtime/Engine.h"

namespace game {

namespace {
// Items are numbered 1 to 30; 0 is an empty slot.
constexpr int kMaxItemNumber = 30;
}  // namespace

void ItemSetting::awake() {
    rt::Engine* e = engine();
    if (!e) return;
    if (auto err = Load(e->resources())) e->log().error(*err);
}

std::optional<std::string> ItemSetting::Load(rt::Resources& resources) {
    static const char* const kFile = "data/items.tsv";
    // Cleared first, so that loading again doesn't report every number as a duplicate.
    itemSetting.clear();
    itemSetting_Overseas.clear();
    TsvTable t;
    if (auto err = TsvTable::Load(
            resources, kFile, t,
            {"itemNumber", "itemName", "itemName_en", "itemText", "itemImage", "itemGetImage",
             "face", "isSynthesis", "synthesisNumber", "completionNumber"})) {
        return err;
    }
    // Empties both maps, dropping the rows already accepted, and builds the message for the caller
    // to return.
    auto fail = [&](const TsvTable::Row& row, const std::string& what) {
        itemSetting.clear();
        itemSetting_Overseas.clear();
        return std::string(kFile) + ": line " + std::to_string(row.line()) + ": " + what;
    };
    // An item number, or -1 for none.
    auto number = [](const std::string& cell, int lo) -> std::optional<int> {
        auto v = TsvTable::ParseInt(cell);
        // With lo at 1, "-1" and "30" pass, while "0", "31" and text that isn't a number give
        // nullopt.
        if (!v || (*v != -1 && (*v < lo || *v > kMaxItemNumber))) return std::nullopt;
        return v;
    };
    for (auto& row : t.rows()) {
        ItemSettingBase b;
        const auto id = number(row.at("itemNumber"), 1);
        // The helper lets -1 through as "none", which is fine for the partner columns but not for
        // the item's own number, hence the second test.
        if (!id || *id < 1)
            return fail(row, "itemNumber: expected an item number from 1 to " +
                                 std::to_string(kMaxItemNumber));
        // Without this test a repeated number would silently replace the earlier row.
        if (itemSetting.count(*id))
            return fail(row, "itemNumber " + row.at("itemNumber") + " twice");
        const auto synthesis = number(row.at("synthesisNumber"), 1);
        const auto completion = number(row.at("completionNumber"), 1);
        if (!synthesis || !completion)
            return fail(row, "synthesisNumber and completionNumber: expected -1 or an item number");
        const std::string& flag = row.at("isSynthesis");
        if (flag != "0" && flag != "1") return fail(row, "isSynthesis: expected 0 or 1");
        b.itemNumber = *id;
        b.itemName = row.at("itemName");
        b.itemText = row.at("itemText");
        b.itemImage = row.at("itemImage");
        b.itemGetImage = row.at("itemGetImage");
        b.face = row.at("face");
        b.isSynthesis = flag == "1";
        b.synthesisNumber = *synthesis;
        b.completionNumber = *completion;
        itemSetting[b.itemNumber] = b;
        // Only the name differs between the two maps; every other field is copied from the same
        // row.
        ItemSettingBase en = b;
        en.itemName = row.at("itemName_en");
        itemSetting_Overseas[b.itemNumber] = en;
    }
    return std::nullopt;
}

// Returns a copy, so callers may keep or change it. For an unknown number the result has
// isSynthesis false and partner numbers of -1, so it can't start a combination.
ItemSettingBase ItemSetting::GetItemData(int itemID) const {
    auto ja = itemSetting.find(itemID);
    if (ja == itemSetting.end()) {
        if (rt::Engine* e = engine()) e->log().debug("item not found: " + std::to_string(itemID));
        return {};
    }
    if (Initializer::IsJapanese()) return ja->second;
    ItemSettingBase out;
    auto en = itemSetting_Overseas.find(itemID);
    // If only the English record is missing, the result has empty texts but still gets its
    // pictures below.
    if (en != itemSetting_Overseas.end()) out = en->second;
    out.itemImage = ja->second.itemImage;
    out.itemGetImage = ja->second.itemGetImage;
    return out;
}

}  // namespace game

MW_REGISTER_TYPE(game::ItemSetting,
                 [](rt::TypeRegistry& t) { t.add<game::ItemSetting>("ItemSetting"); });
