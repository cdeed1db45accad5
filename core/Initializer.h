#pragma once

#include <string>

#include "core/PlatformMode.h"
#include "runtime/Behaviour.h"
#include "runtime/services/Platform.h"

namespace game {

/// One-time start-up of the process: time scale, device language, push notifications, the
/// black-out overlay and the sound manager, all of which live for the rest of the run.
class Initializer : public rt::Behaviour {
  public:
    static bool isInitialized;
    static std::string language;
    /// The store-link platform of the run's platform service (Auto when there is none).
    static PlatformMode platformMode(const rt::services::Platform* platform);
    /// Every text choice of the game: exactly "Japanese" selects Japanese, anything else English.
    static bool IsJapanese() { return language == "Japanese"; }
    /// Overrides the device language (command line `--lang`); empty keeps the device's.
    static std::string languageOverride;

    void start() override;
    static void resetStatics();
};

}  // namespace game
