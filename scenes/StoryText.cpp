/*
 * Serves story lines by id from one static table, which the first `Get` fills and every component
 * then shares. Enabling a component takes the same path, with the language asked for at that
 * moment.
 */
#include "scenes/StoryText.h"

#include "core/Initializer.h"
#include "core/Registration.h"
#include "data/TsvTable.h"
#include "runtime/Engine.h"
#include "runtime/Label.h"

namespace game {

bool StoryText::loaded_ = false;
std::map<std::string, std::pair<std::string, std::string>> StoryText::lines_;

void StoryText::Load(rt::Resources& resources, rt::Log& log) {
    // Set before the read, so a failed load is not tried again: later lookups find an empty map
    // until `resetStatics` clears the flag.
    loaded_ = true;
    TsvTable t;
    if (auto err = TsvTable::Load(resources, "data/story.tsv", t)) {
        log.error(*err);
        return;
    }
    // When two rows share an id, the later one replaces the earlier.
    for (auto& row : t.rows()) lines_[row.at("id")] = {row.at("text"), row.at("text_en")};
}

std::string StoryText::Get(const std::string& id, bool japanese, rt::Resources& resources,
                           rt::Log& log) {
    if (!loaded_) Load(resources, log);
    auto it = lines_.find(id);
    if (it == lines_.end()) {
        log.debug("story line not found: " + id);
        return {};
    }
    return japanese ? it->second.first : it->second.second;
}

void StoryText::onEnable() {
    rt::Engine* e = engine();
    auto* l = object().getComponent<rt::Label>();
    if (e && l) l->text = Get(id, Initializer::IsJapanese(), e->resources(), e->log());
}

void StoryText::resetStatics() {
    loaded_ = false;
    lines_.clear();
}

}  // namespace game

MW_REGISTER_TYPE(game::StoryText, [](rt::TypeRegistry& t) {
    t.add<game::StoryText>(
        "StoryText", {{"id", rt::Field::Text}},
        [](game::StoryText& c, const rt::Json& j) { c.id = j.value("id", std::string()); });
});
