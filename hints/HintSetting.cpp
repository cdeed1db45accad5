#include "hints/HintSetting.h"

#include "core/Initializer.h"
#include "core/Registration.h"
#include "data/HintTable.h"
#include "runtime/Engine.h"

namespace game {

std::map<int, HintSettingBase> HintSetting::hintSetting;
std::map<int, HintSettingBase> HintSetting::hintSetting_Overseas;
bool HintSetting::loaded_ = false;

namespace {
void debug(const std::string& text) {
    if (rt::Engine* e = rt::Engine::current()) e->log().debug(text);
}
}  // namespace

void HintSetting::Load() {
    if (loaded_) return;
    loaded_ = true;
    HintTable table;
    if (auto err = HintTable::Load(table)) {
        if (rt::Engine* e = rt::Engine::current()) e->log().error(*err);
    }
    hintSetting = std::move(table.japanese);
    hintSetting_Overseas = std::move(table.overseas);
}

HintSettingBase HintSetting::GetHintData(int hintID) {
    Load();
    const bool ja = Initializer::IsJapanese();
    const auto& first = ja ? hintSetting : hintSetting_Overseas;
    const auto& other = ja ? hintSetting_Overseas : hintSetting;
    if (auto it = first.find(hintID); it != first.end()) return it->second;
    if (auto it = other.find(hintID); it != other.end()) {
        debug("hint " + std::to_string(hintID) + " has no record in this language");
        return it->second;
    }
    debug("hint not found: " + std::to_string(hintID));
    return {};
}

void HintSetting::resetStatics() {
    hintSetting.clear();
    hintSetting_Overseas.clear();
    loaded_ = false;
}

}  // namespace game

MW_REGISTER_VIEW(game::HintSetting);
