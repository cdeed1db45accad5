#pragma once

#include <string>

#include "runtime/Math.h"

namespace rt::services {

/// What the device tells the game about itself, and the few things the game asks of it.
class Platform {
  public:
    virtual ~Platform() = default;
    /// The system language by name: "Japanese", "English", … ("English" when unknown).
    virtual std::string language() const = 0;
    /// "Android", "iOS", "Editor" or "Desktop".
    virtual std::string platformName() const = 0;
    virtual void openUrl(const std::string& url) = 0;
    /// Screen size in native pixels and the safe area within it (origin bottom-left).
    virtual Vec2 screenSize() const = 0;
    virtual Rect safeArea() const = 0;
    enum class Reachability { None, Carrier, Wifi };
    virtual Reachability reachability() const = 0;
};

/// Platform with values a test sets; records opened links.
class ScriptedPlatform : public Platform {
  public:
    std::string lang = "Japanese";
    std::string platform = "Desktop";
    Vec2 screen{1080, 1920};
    Rect safe{0, 0, 1080, 1920};
    Reachability reach = Reachability::Wifi;
    std::string lastUrl;

    std::string language() const override { return lang; }
    std::string platformName() const override { return platform; }
    void openUrl(const std::string& url) override { lastUrl = url; }
    Vec2 screenSize() const override { return screen; }
    Rect safeArea() const override { return safe; }
    Reachability reachability() const override { return reach; }
};

}  // namespace rt::services
