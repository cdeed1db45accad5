/*
 * Keeps the hint records of both languages in static maps, which Load fills on the first
 * GetHintData call and later calls share. A lookup tries the map of the device language, then the
 * other map, and returns a copy, so changing the result leaves the table as it was.
 */
#include "hints/HintSetting.h"

#include "core/Initializer.h"
#include "core/Registration.h"
#include "data/HintTable.h"
#include "runtime/Log.h"

namespace game {

std::map<int, HintSettingBase> HintSetting::hintSetting;
std::map<int, HintSettingBase> HintSetting::hintSetting_Overseas;
bool HintSetting::loaded_ = false;

// The flag is set before the read, so a failed load is logged once and not repeated at each
// lookup; a new read needs resetStatics first.
void HintSetting::Load(rt::Resources& resources, rt::Log& log) {
    if (loaded_) return;
    loaded_ = true;
    HintTable table;
    if (auto err = HintTable::Load(resources, table)) log.error(*err);
    hintSetting = std::move(table.japanese);
    hintSetting_Overseas = std::move(table.overseas);
}

HintSettingBase HintSetting::GetHintData(int hintID, rt::Resources& resources, rt::Log& log) {
    Load(resources, log);
    const bool ja = Initializer::IsJapanese();
    const auto& first = ja ? hintSetting : hintSetting_Overseas;
    const auto& other = ja ? hintSetting_Overseas : hintSetting;
    if (auto it = first.find(hintID); it != first.end()) return it->second;
    if (auto it = other.find(hintID); it != other.end()) {
        log.debug("hint " + std::to_string(hintID) + " has no record in this language");
        return it->second;
    }
    log.debug("hint not found: " + std::to_string(hintID));
    return {};
}

void HintSetting::resetStatics() {
    hintSetting.clear();
    hintSetting_Overseas.clear();
    loaded_ = false;
}

}  // namespace game

MW_REGISTER_VIEW(game::HintSetting);
