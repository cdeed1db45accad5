#pragma once

namespace rt {
class TypeRegistry;
}

namespace game {

/// Registers every component type and named operation that templates and scenes may use.
void RegisterGameTypes(rt::TypeRegistry& types);
/// Puts every static field of the game back to its starting value (tests start many runs).
void ResetGameStatics();

}  // namespace game
