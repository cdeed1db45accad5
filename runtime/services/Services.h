#pragma once

#include "runtime/services/Ads.h"
#include "runtime/services/Analytics.h"
#include "runtime/services/Platform.h"
#include "runtime/services/Push.h"
#include "runtime/services/Share.h"

namespace rt::services {

/// The platform services a run uses; owned by whoever builds the engine.
struct Services {
    Platform* platform = nullptr;
    Ads* ads = nullptr;
    Push* push = nullptr;
    Analytics* analytics = nullptr;
    Share* share = nullptr;
};

}  // namespace rt::services
