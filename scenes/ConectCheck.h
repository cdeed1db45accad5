#pragma once

namespace rt {
class Engine;
}

namespace game {

/// Writes the network reachability to the debug log.
class ConectCheck {
  public:
    static void Check(rt::Engine* e);
};

}  // namespace game
