// SDL's event queue in the browser turned into engine input, once an animation frame.
#pragma once

#include <SDL.h>

#include <vector>

#include "runtime/PointerSystem.h"

namespace rt {
class Engine;
}

namespace rt::sdl {
class SdlRenderBackend;
}

namespace rt::web {

/// Drains SDL's events (emscripten's SDL2 turns the page's DOM events into them) into the
/// engine before each frame:
/// - touches -> PointerInput with pointer id = finger id + 1, the mouse's left button -> id 0
///   (mouse events SDL makes up from touches are skipped, so one tap is one tap);
/// - the page hidden (another tab, the phone locked, the browser in the background) and shown
///   again -> Engine::pushAppFocus, only on a change; the page's `visibilitychange` reaches SDL
///   as SDL_WINDOWEVENT_HIDDEN / SHOWN;
/// - the canvas changing size (the browser window turned or resized) -> handleResize and a
///   redraw.
/// Unlike the desktop pump it never waits: the browser calls the loop once per animation
/// frame and a frame that is the same as the last is not presented (Renderer::setSkipUnchanged).
/// Runs of motion of one pointer inside one poll are merged into the last position.
class WebEventPump {
  public:
    void poll(Engine& engine, sdl::SdlRenderBackend& render);
    bool inBackground() const { return background_; }
    /// The first touch, click or key: browsers start sound only after one.
    bool hadGesture() const { return hadGesture_; }

  private:
    void handle(const SDL_Event& event, Engine& engine, sdl::SdlRenderBackend& render);
    void pointer(PointerInput input);
    void setBackground(Engine& engine, bool background);

    std::vector<PointerInput> pending_;
    bool background_ = false;
    bool hadGesture_ = false;
};

}  // namespace rt::web
