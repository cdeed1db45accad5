/*
 * Gathers start-up problems from the settings, the data tables and the scene files into one list.
 * A problem in one loader does not stop the next, so a single run can report several damaged
 * files. Check passes scene file names through IsSceneName before asking the engine's templates
 * about them.
 */
#include "app/RequiredAssets.h"

#include <algorithm>
#include <filesystem>

#include "data/AdSettings.h"
#include "data/Settings.h"
#include "data/TsvTable.h"
#include "data/UiTexts.h"
#include "game/ItemSetting.h"
#include "game/RoomSetting.h"
#include "game/TapTextSetting.h"
#include "runtime/Engine.h"

namespace fs = std::filesystem;

namespace game {

bool RequiredAssets::IsSceneName(const std::string& name) {
    // Plain ASCII ranges keep the answer independent of the locale: "Room_1" passes, while "a/b",
    // "a.b" and an empty name do not.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

std::vector<std::string> RequiredAssets::Check(rt::Engine& engine) {
    std::vector<std::string> problems = Settings::Get().Load(engine.resources());
    for (auto& p : AdSettings::Get().Load(engine.resources())) problems.push_back(p);
    if (auto err = ItemSetting().Load(engine.resources())) problems.push_back(*err);
    if (auto err = TapTextSetting().Load(engine.resources())) problems.push_back(*err);
    TsvTable texts;
    if (auto err = UiTexts::Check(engine.resources(), texts)) problems.push_back(*err);
    TsvTable rooms;
    auto roomProblem = TsvTable::Load(engine.resources(), "data/rooms.tsv", rooms);
    // The rows are read only if the table itself loaded, so rooms.tsv adds at most one problem.
    if (!roomProblem) roomProblem = RoomSetting().Load(rooms);
    if (roomProblem) problems.push_back(*roomProblem);

    std::vector<std::string> scenes;
    std::error_code ec;
    for (fs::directory_iterator it(engine.resources().file("Scenes"), ec), end; !ec && it != end;
         it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() == ".json") scenes.push_back(p.stem().string());
    }
    // Directory order is unspecified; sorting keeps the order of the reported problems stable.
    std::sort(scenes.begin(), scenes.end());
    for (auto& name : scenes) {
        if (!IsSceneName(name)) continue;  // not reachable by name, so never loaded
        if (auto err = engine.templates().sceneProblem(name)) problems.push_back(*err);
    }
    return problems;
}

}  // namespace game
