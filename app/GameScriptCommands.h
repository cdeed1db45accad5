#pragma once

namespace rt {
class ScriptDriver;
}

namespace game {

/// The driver's commands that know the game: busy checks for `settle`, and (with the game
/// scene) rooms, bag slots and items.
void AddGameScriptCommands(rt::ScriptDriver& driver);

}  // namespace game
