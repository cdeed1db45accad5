// A message the player sees even when the game was not started from a terminal.
#pragma once

#include <string>

namespace rt::sdl {

/// Shows `text` in the system's message box (it waits for the player's OK); false when there
/// is no display to show it on.
bool showErrorBox(const std::string& text);

}  // namespace rt::sdl
