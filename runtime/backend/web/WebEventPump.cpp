/*
 * Empties SDL's queue and sorts out each event: window changes act at once, while pointer input is
 * converted to design coordinates and gathered in `pending_`. `poll` hands the gathered input to
 * the engine only after the queue is empty, so that a run of motion can still be merged. Because
 * unchanged frames are skipped, events that can spoil the picture on screen also invalidate the
 * renderer.
 */
#include "runtime/backend/web/WebEventPump.h"

#include "runtime/Engine.h"
#include "runtime/Renderer.h"
#include "runtime/backend/sdl/SdlRenderBackend.h"

namespace rt::web {

void WebEventPump::poll(Engine& engine, sdl::SdlRenderBackend& render) {
    if (Renderer* r = engine.renderer()) r->setSkipUnchanged(true);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(event, engine, render);
    for (const PointerInput& p : pending_) engine.pushPointer(p);
    pending_.clear();
}

void WebEventPump::handle(const SDL_Event& event, Engine& engine, sdl::SdlRenderBackend& render) {
    auto redraw = [&engine] {
        if (Renderer* r = engine.renderer()) r->invalidate();
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            hadGesture_ = true;
            pointer({event.type == SDL_MOUSEBUTTONDOWN ? PointerInput::Down : PointerInput::Up,
                     render.windowToDesign(event.button.x, event.button.y), 0});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer({PointerInput::Move, render.windowToDesign(event.motion.x, event.motion.y), 0});
            break;

        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger positions come as fractions of the canvas.
            int w = 0, h = 0;
            SDL_GetWindowSize(render.window(), &w, &h);
            const auto type = event.type == SDL_FINGERDOWN ? PointerInput::Down
                              : event.type == SDL_FINGERUP ? PointerInput::Up
                                                           : PointerInput::Move;
            // Motion alone does not count as a gesture; a press or a release does.
            if (type != PointerInput::Move) hadGesture_ = true;
            // The fraction is scaled to window points, which `windowToDesign` expects: 0.5 across
            // a window 800 wide becomes 400.
            const Vec2 p =
                render.windowToDesign(static_cast<int>(event.tfinger.x * static_cast<float>(w)),
                                      static_cast<int>(event.tfinger.y * static_cast<float>(h)));
            pointer({type, p, static_cast<int>(event.tfinger.fingerId) + 1});
            break;
        }
        case SDL_KEYDOWN:
            hadGesture_ = true;
            break;

        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_HIDDEN:
                    setBackground(engine, true);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                    setBackground(engine, false);
                    // Runs even when `setBackground` found no change, since the picture may need
                    // presenting again.
                    redraw();
                    break;
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    render.handleResize();
                    redraw();
                    break;
                default:
                    break;
            }
            break;
        // After a reset, render targets need their contents drawn again even though the scene
        // itself has not changed.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            redraw();
            break;
        default:
            break;
    }
}

void WebEventPump::pointer(PointerInput input) {
    // Only the newest entry is compared, which keeps the order of events: Move, Up, Move stays
    // three entries, and so do moves that alternate between two fingers.
    if (input.type == PointerInput::Move && !pending_.empty() &&
        pending_.back().type == PointerInput::Move &&
        pending_.back().pointerId == input.pointerId) {
        pending_.back() = input;
        return;
    }
    pending_.push_back(input);
}

void WebEventPump::setBackground(Engine& engine, bool background) {
    // `background_` starts false, so a SHOWN event before the first HIDDEN one tells the engine
    // nothing.
    if (background == background_) return;
    background_ = background;
    engine.pushAppFocus(background);
}

}  // namespace rt::web
