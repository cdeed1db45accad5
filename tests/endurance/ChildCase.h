// What one endurance case runs, in a process of its own.
#pragma once

#include <string>
#include <vector>

namespace game::endurance {

/// The child side of a case: loads the damaged file the way the game does and exits. 0: the
/// game ran (with or without the damaged piece); 2: it refused to start. Messages go to
/// standard error.
///
///   game ASSETS SAVE SCENE SCRIPT   the whole game, as the executable runs it
///   template ASSETS SAVE PATH       the game scene, then the template built into its room
///   atlas ASSETS SAVE PATH          an atlas: its index, every page decoded, its sprites drawn
///   sound ASSETS SAVE PATH          a sound clip loaded
class ChildCase {
  public:
    static int Run(const std::vector<std::string>& args);
};

}  // namespace game::endurance
