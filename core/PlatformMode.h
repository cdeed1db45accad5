#pragma once

#include <cstdint>

namespace game {

/// The platform a build is made for; chooses between store links.
enum class PlatformMode : int32_t { Auto = 0, Editor = 1, Android = 2, iOS = 3 };

}  // namespace game
