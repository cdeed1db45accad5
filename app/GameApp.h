#pragma once

#include "app/Options.h"

namespace game {

/// Builds a run from the options (backends, services, engine, boot scene) and runs it:
/// a window until it is closed, or headless under a script. Returns the process exit status.
int RunGame(const Options& options, const char* argv0);

}  // namespace game
