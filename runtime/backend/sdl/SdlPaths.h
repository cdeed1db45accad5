// Where the player's data lives on this machine.
#pragma once

#include <string>

namespace rt::sdl {

/// The player's data folder from SDL_GetPrefPath("MidnightWard", "MidnightWard") (created by
/// SDL if missing), without a trailing slash; empty when the system has none.
std::string prefPath();

}  // namespace rt::sdl
