#pragma once

namespace rt {
class Engine;
class ScriptDriver;
}  // namespace rt

namespace game {

/// The driver's commands that know the game: busy checks for `settle`, and (with the game
/// scene) rooms, bag slots and items.
void AddGameScriptCommands(rt::ScriptDriver& driver, rt::Engine& engine);

}  // namespace game
