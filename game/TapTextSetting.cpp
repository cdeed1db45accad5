/*
 * Loads the tap-text table into one map per language and looks lines up by id. As with the items,
 * awake logs a load problem and a bad row leaves both maps empty. GameManager asks for a first
 * line by its plain id and for follow-ups by ids built from it, so the table's ids must match that
 * pattern.
 */
#include "game/TapTextSetting.h"

#include "core/Initializer.h"
#include "core/Registration.h"
#include "data/TsvTable.h"
#include "runtime/Engine.h"

namespace game {

void TapTextSetting::awake() {
    rt::Engine* e = engine();
    if (!e) return;
    if (auto err = Load(e->resources())) e->log().error(*err);
}

std::optional<std::string> TapTextSetting::Load(rt::Resources& resources) {
    static const char* const kFile = "data/taptexts.tsv";
    tapTextSetting.clear();
    tapTextSetting_Overseas.clear();
    TsvTable t;
    if (auto err = TsvTable::Load(
            resources, kFile, t,
            {"id", "roomNumber", "text", "text_en", "iconImage", "se", "continuation"})) {
        return err;
    }
    for (auto& row : t.rows()) {
        // Drops the rows already read, so a failed load leaves nothing behind.
        auto fail = [&](const std::string& what) {
            tapTextSetting.clear();
            tapTextSetting_Overseas.clear();
            return std::string(kFile) + ": line " + std::to_string(row.line()) + ": " + what;
        };
        TapTextSettingBase b;
        b.id = row.at("id");
        if (b.id.empty()) return fail("id: expected the text's id");
        const auto room = TsvTable::ParseInt(row.at("roomNumber"));
        // Both ends are allowed: "0" and "99" pass, "100" and "-1" fail.
        if (!room || *room < 0 || *room > 99)
            return fail("roomNumber: expected a room number from 0 to 99");
        const std::string& continuation = row.at("continuation");
        if (continuation != "0" && continuation != "1")
            return fail("continuation: expected 0 or 1");
        b.roomNumber = *room;
        b.text = row.at("text");
        b.iconImage = row.at("iconImage");
        b.se = row.at("se");
        b.continuation = continuation == "1";
        // An id that appears again replaces the earlier row, in this map and in the one below.
        tapTextSetting[b.id] = b;
        // Only the text differs by language; icon, sound and continuation are shared, so a chain
        // has the same steps in both.
        TapTextSettingBase en = b;
        en.text = row.at("text_en");
        tapTextSetting_Overseas[b.id] = en;
    }
    return std::nullopt;
}

// Returns a copy with the text of the current language. There is no fallback to the other
// language.
std::optional<TapTextSettingBase> TapTextSetting::GetTapTextData(const std::string& textID) const {
    const auto& table = Initializer::IsJapanese() ? tapTextSetting : tapTextSetting_Overseas;
    auto it = table.find(textID);
    // An empty text counts as missing, so GameManager shows no blank box, and a chain that reaches
    // such a row ends.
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
