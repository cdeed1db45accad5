#pragma once

#include <cstdint>

namespace rt {

/// Frame clock. `frame` counts engine steps (the first step is frame 1); `time` is scaled game
/// time, `realTime` unscaled. Headless runs advance by a fixed 1/60 s.
struct Clock {
    int64_t frame = 0;
    double time = 0;
    double realTime = 0;
    float deltaTime = 0;          ///< scaled seconds of the current frame
    float unscaledDeltaTime = 0;  ///< real seconds of the current frame
    float timeScale = 1;

    void advance(float realDelta) {
        ++frame;
        unscaledDeltaTime = realDelta;
        deltaTime = realDelta * timeScale;
        time += deltaTime;
        realTime += realDelta;
    }
};

inline constexpr float kFixedStep = 1.f / 60.f;

}  // namespace rt
