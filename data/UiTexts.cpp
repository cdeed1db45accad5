#include "data/UiTexts.h"

#include "data/TsvTable.h"
#include "runtime/Engine.h"

namespace game {

bool UiTexts::loaded_ = false;
std::map<std::string, std::pair<std::string, std::string>> UiTexts::texts_;

void UiTexts::Load() {
    loaded_ = true;
    TsvTable t;
    if (auto err = Check(t)) {
        if (rt::Engine* e = rt::Engine::current()) e->log().error(*err);
        return;
    }
    for (auto& row : t.rows()) texts_[row.at("id")] = {row.at("text"), row.at("text_en")};
}

std::optional<std::string> UiTexts::Check(TsvTable& table) {
    if (auto err = TsvTable::Load("data/ui_texts.tsv", table, {"id", "text", "text_en"}))
        return err;
    for (auto& row : table.rows()) {
        if (row.at("id").empty()) {
            return "data/ui_texts.tsv: line " + std::to_string(row.line()) +
                   ": id: expected the text's id";
        }
    }
    return std::nullopt;
}

std::string UiTexts::Get(const std::string& id, bool japanese) {
    if (!loaded_) Load();
    auto it = texts_.find(id);
    if (it == texts_.end()) {
        if (rt::Engine* e = rt::Engine::current()) e->log().debug("UI text not found: " + id);
        return {};
    }
    return japanese ? it->second.first : it->second.second;
}

void UiTexts::resetStatics() {
    loaded_ = false;
    texts_.clear();
}

}  // namespace game
