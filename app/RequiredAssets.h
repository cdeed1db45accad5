#pragma once

#include <string>
#include <vector>

namespace rt {
class Engine;
}

namespace game {

/// The assets the game cannot run without, checked once at start-up so that a damaged one
/// ends the run with a message (exit status 2) instead of a half-built game: the settings, the
/// data tables and every scene. Templates, pictures and sounds are optional pieces: a damaged
/// one is reported when it is loaded and the game runs on without it.
class RequiredAssets {
  public:
    /// Every problem found, each naming its file; empty when the game can start.
    static std::vector<std::string> Check(rt::Engine& engine);
    /// Whether `name` is a scene's name (letters, digits and '_'), not a path.
    static bool IsSceneName(const std::string& name);
};

}  // namespace game
