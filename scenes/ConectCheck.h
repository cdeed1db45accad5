#pragma once

namespace game {

/// Writes the network reachability to the debug log.
class ConectCheck {
  public:
    static void Check();
};

}  // namespace game
