#include "game/TapTextSetting.h"

#include "core/Initializer.h"
#include "core/Registration.h"
#include "data/TsvTable.h"
#include "runtime/Engine.h"

namespace game {

void TapTextSetting::awake() {
    TsvTable t;
    rt::Engine* e = engine();
    if (auto err = TsvTable::Load("data/taptexts.tsv", t)) {
        if (e) e->log().error(*err);
        return;
    }
    for (auto& row : t.rows()) {
        TapTextSettingBase b;
        b.id = row.at("id");
        try {
            b.roomNumber = std::stoi(row.at("roomNumber"));
        } catch (...) {
            b.roomNumber = 0;
        }
        b.text = row.at("text");
        b.iconImage = row.at("iconImage");
        b.se = row.at("se");
        b.continuation = row.at("continuation") == "1";
        tapTextSetting[b.id] = b;
        TapTextSettingBase en = b;
        en.text = row.at("text_en");
        tapTextSetting_Overseas[b.id] = en;
    }
}

std::optional<TapTextSettingBase> TapTextSetting::GetTapTextData(const std::string& textID) const {
    const auto& table = Initializer::IsJapanese() ? tapTextSetting : tapTextSetting_Overseas;
    auto it = table.find(textID);
    if (it == table.end() || it->second.text.empty()) {
        if (rt::Engine* e = engine()) e->log().debug("tap text not found: " + textID);
        return std::nullopt;
    }
    TapTextSettingBase out = it->second;
    out.id = textID;
    return out;
}

}  // namespace game

MW_REGISTER_TYPE(game::TapTextSetting,
                 [](rt::TypeRegistry& t) { t.add<game::TapTextSetting>("TapTextSetting"); });
