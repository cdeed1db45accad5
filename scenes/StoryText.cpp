#include "scenes/StoryText.h"

#include "core/Initializer.h"
#include "core/Registration.h"
#include "data/TsvTable.h"
#include "runtime/Engine.h"
#include "runtime/Label.h"

namespace game {

bool StoryText::loaded_ = false;
std::map<std::string, std::pair<std::string, std::string>> StoryText::lines_;

void StoryText::Load() {
    loaded_ = true;
    TsvTable t;
    if (auto err = TsvTable::Load("data/story.tsv", t)) {
        if (rt::Engine* e = rt::Engine::current()) e->log().error(*err);
        return;
    }
    for (auto& row : t.rows()) lines_[row.at("id")] = {row.at("text"), row.at("text_en")};
}

std::string StoryText::Get(const std::string& id, bool japanese) {
    if (!loaded_) Load();
    auto it = lines_.find(id);
    if (it == lines_.end()) {
        if (rt::Engine* e = rt::Engine::current()) e->log().debug("story line not found: " + id);
        return {};
    }
    return japanese ? it->second.first : it->second.second;
}

void StoryText::onEnable() {
    if (auto* l = object().getComponent<rt::Label>()) l->text = Get(id, Initializer::IsJapanese());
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
