#pragma once

namespace rt {
class Engine;
class TypeRegistry;
}  // namespace rt

namespace game {

/// Registers every component type and named operation that templates and scenes may use.
void RegisterGameTypes(rt::TypeRegistry& types);
/// Puts every static field of the game back to its starting value (tests start many runs).
void ResetGameStatics();
/// Gives the game's static parts (the store, the sound manager, the data tables, the ad
/// controller, the links) the run they work in. `ResetGameStatics` takes it back.
void BindGameStatics(rt::Engine& engine);

}  // namespace game
