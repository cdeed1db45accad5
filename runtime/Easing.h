#pragma once

#include <string>

namespace rt {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    InOutSine
};

/// Eased progress for t in 0..1.
float applyEase(Ease e, float t);
/// Ease by name ("Linear", "OutQuad", …); Linear when unknown.
Ease easeFromName(const std::string& name);

}  // namespace rt
