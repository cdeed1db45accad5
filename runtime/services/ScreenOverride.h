#pragma once

#include <memory>

#include "runtime/services/Platform.h"

namespace rt::services {

/// A platform that reports a simulated safe area: the device screen `simulated` (pixels) with
/// its safe area `safe`, scaled onto whatever size the real platform reports (a desktop window
/// of the same shape). Everything else is the real platform's.
class ScreenOverride : public Platform {
  public:
    ScreenOverride(Platform& real, Vec2 simulated, Rect safe)
        : real_(real), simulated_(simulated), safe_(safe) {}

    std::string language() const override { return real_.language(); }
    std::string platformName() const override { return real_.platformName(); }
    void openUrl(const std::string& url) override { real_.openUrl(url); }
    Vec2 screenSize() const override { return real_.screenSize(); }
    Rect safeArea() const override {
        const Vec2 s = real_.screenSize();
        if (simulated_.x <= 0 || simulated_.y <= 0) return {0, 0, s.x, s.y};
        const float kx = s.x / simulated_.x, ky = s.y / simulated_.y;
        return {safe_.x * kx, safe_.y * ky, safe_.w * kx, safe_.h * ky};
    }
    Reachability reachability() const override { return real_.reachability(); }

  private:
    Platform& real_;
    Vec2 simulated_;
    Rect safe_;
};

}  // namespace rt::services
