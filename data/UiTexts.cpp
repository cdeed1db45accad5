/*
 * Answers text requests from a static map that is filled on the first Get made while a run is
 * bound. Load has Check read and validate the table, and copies the rows only when Check finds
 * nothing wrong.
 */
#include "data/UiTexts.h"

#include "data/DataSource.h"
#include "data/TsvTable.h"
#include "runtime/Log.h"

namespace game {

bool UiTexts::loaded_ = false;
std::map<std::string, std::pair<std::string, std::string>> UiTexts::texts_;

void UiTexts::Load() {
    rt::Resources* resources = DataSource::resources();
    if (!resources) return;  // no run yet: try again on the next request
    // Set before the check, so a broken table is logged once and not read again on every Get.
    loaded_ = true;
    TsvTable t;
    if (auto err = Check(*resources, t)) {
        if (rt::Log* log = DataSource::log()) log->error(*err);
        return;
    }
    // If an id appears twice, the later row wins.
    for (auto& row : t.rows()) texts_[row.at("id")] = {row.at("text"), row.at("text_en")};
}

std::optional<std::string> UiTexts::Check(rt::Resources& resources, TsvTable& table) {
    if (auto err = TsvTable::Load(resources, "data/ui_texts.tsv", table, {"id", "text", "text_en"}))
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
        if (rt::Log* log = DataSource::log()) log->debug("UI text not found: " + id);
        return {};
    }
    return japanese ? it->second.first : it->second.second;
}

void UiTexts::resetStatics() {
    // With the flag cleared, the next Get reads the table again.
    loaded_ = false;
    texts_.clear();
}

}  // namespace game
