// What the desktop tells the game about itself, through SDL.
#pragma once

#include <functional>
#include <string>

#include "runtime/services/Platform.h"

namespace rt::sdl {

class SdlRenderBackend;

/// Platform services on SDL: the language from the system's preferred locales (or LC_ALL,
/// LC_MESSAGES or LANG when SDL reports none), "Desktop", links opened by SDL_OpenURL, the window's
/// size in pixels (1080 x 1920 without a window), the whole screen as the safe area, and Wi-Fi.
///
/// Links are opened only when they are plain http:// or https:// addresses; anything else
/// (file:// paths, shell text, addresses with spaces or control characters) is refused and
/// logged, so that text from outside can never start a program.
class SdlPlatform : public services::Platform {
  public:
    /// Opens a link that passed the checks; true when it was handed on.
    using Opener = std::function<bool(const std::string& url)>;

    /// `render` may be nullptr (or off-screen). `opener` defaults to SDL_OpenURL; tests pass
    /// their own.
    explicit SdlPlatform(const SdlRenderBackend* render, Opener opener = {});

    std::string language() const override;
    std::string platformName() const override { return "Desktop"; }
    void openUrl(const std::string& url) override;
    Vec2 screenSize() const override;
    Rect safeArea() const override;
    Reachability reachability() const override { return Reachability::Wifi; }

    /// The runtime's language name for a locale such as "ja", "ja_JP.UTF-8", "zh-Hant" or
    /// "pt_BR"; "English" for anything unknown.
    static std::string languageName(const std::string& locale);
    /// True for an http:// or https:// address without spaces or control characters.
    static bool isOpenableUrl(const std::string& url);

  private:
    const SdlRenderBackend* render_;
    Opener opener_;
};

}  // namespace rt::sdl
