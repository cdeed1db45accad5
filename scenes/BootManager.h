#pragma once

#include <string>

#include "runtime/Behaviour.h"

namespace game {

/// Waits until the start-up is done, then loads the first scene directly (no black-out).
class BootManager : public rt::Behaviour {
  public:
    /// The scene the boot hands over to ("TitleScene"; `--scene` changes it).
    static std::string firstScene;

    void start() override;
    static void resetStatics();

  private:
    rt::Routine WaitInitialize();
};

}  // namespace game
