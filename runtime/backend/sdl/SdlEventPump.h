// SDL's event queue turned into engine input, once a frame.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/PointerSystem.h"

namespace rt {
class Engine;
}

namespace rt::sdl {

class SdlRenderBackend;

/// Drains SDL's events into the engine before each frame:
/// - left mouse button down / up and mouse motion -> PointerInput in design coordinates,
///   pointer id 0 (mouse events that SDL makes up from touches are skipped);
/// - touch fingers -> PointerInput with pointer id = finger id + 1 (so that the first finger
///   never shares the mouse's id 0);
/// - the app going to the background (SDL_APP_WILLENTERBACKGROUND, window minimised) and
///   coming back (SDL_APP_DIDENTERFOREGROUND, window restored) -> Engine::pushAppFocus, only on
///   a change;
/// - the window changing size -> SdlRenderBackend::handleResize;
/// - the window uncovered, shown, restored or resized, or the renderer's targets lost -> the
///   next frame is drawn whatever it holds (Renderer::invalidate);
/// - with a window, frames that are the same as the last one are not presented
///   (Renderer::setSkipUnchanged), and after such a frame poll() sleeps in
///   SDL_WaitEventTimeout until an event comes or the next 60 Hz frame is due, so an idle game
///   costs next to nothing;
/// - F12 -> a screenshot of the last frame as midnight-ward-<n>.png (the first free n) in the
///   screenshot folder, which is created when missing; `onScreenshot` hears how it went;
/// - quit -> poll() returns false.
/// Runs of mouse or finger motion inside one poll are merged into the last position.
///
///   rt::sdl::SdlEventPump pump;
///   while (pump.poll(engine, render.get())) engine.step(dt);
class SdlEventPump {
  public:
    /// Handles every pending event; false once the app should quit. `render` may be nullptr
    /// (no window: pointer events are dropped).
    bool poll(Engine& engine, SdlRenderBackend* render);

    /// True while the app is in the background.
    bool inBackground() const { return background_; }
    /// Folder for F12 screenshots; none set: F12 saves nothing.
    void setScreenshotDir(std::string dir) { screenshotDir_ = std::move(dir); }
    /// Called after each F12 with the file and whether it was written.
    std::function<void(const std::string& file, bool saved)> onScreenshot;

  private:
    bool handle(const SDL_Event& event, Engine& engine, SdlRenderBackend* render);
    void pointer(PointerInput input);
    void flushPointers(Engine& engine);
    void setBackground(Engine& engine, bool background);
    void screenshot(SdlRenderBackend* render);
    static void redraw(Engine& engine);

    static constexpr Uint64 kFrameMs = 16;
    Uint64 lastPoll_ = 0;

    std::vector<PointerInput> pending_;
    bool background_ = false;
    int lastShot_ = 0;
    std::string screenshotDir_;
};

}  // namespace rt::sdl
