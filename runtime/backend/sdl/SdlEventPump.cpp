/*
 * Turns SDL's event queue into engine input, one poll() per frame. handle() acts at once on
 * window, focus and key events but queues pointer input in pending_, which flushPointers() hands
 * to the engine once the queue is drained. With a window, poll() may first sleep out the rest of
 * the frame, and an event that ends the sleep goes through handle() like the others. A quit event
 * stops the draining and makes poll() return false.
 */
#include "runtime/backend/sdl/SdlEventPump.h"

#include <filesystem>
#include <iostream>

#include "runtime/Engine.h"
#include "runtime/Renderer.h"
#include "runtime/backend/sdl/SdlRenderBackend.h"

namespace rt::sdl {

bool SdlEventPump::poll(Engine& engine, SdlRenderBackend* render) {
    // Null without a window, so an off-screen run neither skips unchanged frames nor sleeps below.
    Renderer* renderer = render && render->window() ? engine.renderer() : nullptr;
    if (renderer) renderer->setSkipUnchanged(true);
    SDL_Event event;
    bool running = true;
    // The last frame was the same as the one before, so nothing was presented and no vsync
    // held the loop back: sleep until an event comes or the next frame is due.
    const Uint64 now = SDL_GetTicks64();
    // lastPoll_ is 0 only before the first poll, which must not wait. The last test keeps the
    // unsigned subtraction below from wrapping: with the last poll at 1000 ms and now at 1005, the
    // wait is 11 ms.
    if (renderer && !renderer->lastFrameSent() && lastPoll_ != 0 && now - lastPoll_ < kFrameMs) {
        const int wait = static_cast<int>(kFrameMs - (now - lastPoll_));
        if (SDL_WaitEventTimeout(&event, wait) != 0) running = handle(event, engine, render);
    }
    // Read again after the sleep, so that the next frame is timed from the end of this wait and
    // not from its start.
    lastPoll_ = SDL_GetTicks64();
    while (running && SDL_PollEvent(&event) != 0) running = handle(event, engine, render);
    flushPointers(engine);
    return running;
}

bool SdlEventPump::handle(const SDL_Event& event, Engine& engine, SdlRenderBackend* render) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // Input that came before the quit still reaches the engine; the flush at the end of
            // poll() then finds an empty queue.
            flushPointers(engine);
            return false;

        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (!render || event.button.which == SDL_TOUCH_MOUSEID ||
                event.button.button != SDL_BUTTON_LEFT)
                break;
            pointer({event.type == SDL_MOUSEBUTTONDOWN ? PointerInput::Down : PointerInput::Up,
                     render->windowToDesign(event.button.x, event.button.y), 0});
            break;
        case SDL_MOUSEMOTION:
            if (!render || event.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer(
                {PointerInput::Move, render->windowToDesign(event.motion.x, event.motion.y), 0});
            break;

        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (!render) break;
            int w = static_cast<int>(render->outputSize().x),
                h = static_cast<int>(render->outputSize().y);
            // Finger positions come as fractions of the window from 0 to 1, while windowToDesign
            // takes window coordinates. They are therefore scaled by the window's own size, which
            // can differ from the output size on a high-DPI screen: 0.5 across a 540-wide window
            // gives 270. Without a window the output size stands in.
            if (render->window()) SDL_GetWindowSize(render->window(), &w, &h);
            const auto type = event.type == SDL_FINGERDOWN ? PointerInput::Down
                              : event.type == SDL_FINGERUP ? PointerInput::Up
                                                           : PointerInput::Move;
            const Vec2 p =
                render->windowToDesign(static_cast<int>(event.tfinger.x * static_cast<float>(w)),
                                       static_cast<int>(event.tfinger.y * static_cast<float>(h)));
            pointer({type, p, static_cast<int>(event.tfinger.fingerId) + 1});
            break;
        }

        case SDL_APP_WILLENTERBACKGROUND:
            setBackground(engine, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setBackground(engine, false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    setBackground(engine, true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // Also arrives when a maximised window goes back to its normal size;
                    // setBackground then sees no change and pushes nothing.
                    setBackground(engine, false);
                    redraw(engine);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (render) render->handleResize();
                    redraw(engine);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                    redraw(engine);
                    break;
                default:
                    break;
            }
            break;

        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            redraw(engine);
            break;

        case SDL_KEYDOWN:
            // Holding the key sends repeated key-down events; the repeat test makes that one
            // screenshot.
            if (event.key.keysym.sym == SDLK_F12 && event.key.repeat == 0) screenshot(render);
            break;
        default:
            break;
    }
    return true;
}

void SdlEventPump::redraw(Engine& engine) {
    if (Renderer* r = engine.renderer()) r->invalidate();
}

// Only the newest entry can be replaced, so the order around presses and releases is kept: Down,
// Move A, Move B, Up becomes Down, Move B, Up. Moves of two fingers that alternate stay separate.
void SdlEventPump::pointer(PointerInput input) {
    // A burst of motion needs one hit test, at the last position.
    if (input.type == PointerInput::Move && !pending_.empty() &&
        pending_.back().type == PointerInput::Move &&
        pending_.back().pointerId == input.pointerId) {
        pending_.back() = input;
        return;
    }
    pending_.push_back(input);
}

void SdlEventPump::flushPointers(Engine& engine) {
    for (const PointerInput& p : pending_) engine.pushPointer(p);
    pending_.clear();
}

void SdlEventPump::setBackground(Engine& engine, bool background) {
    if (background == background_) return;
    background_ = background;
    engine.pushAppFocus(background);
}

void SdlEventPump::screenshot(SdlRenderBackend* render) {
    if (!render || screenshotDir_.empty()) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error code overload does not throw; whether the picture could be written is told by
    // saveScreenshot below.
    fs::create_directories(screenshotDir_, ec);
    fs::path file;
    // The counter carries on from the last shot: with files 1 and 2 already there, the first F12
    // settles on 3 and the next starts at 4. symlink_status does not follow links, so a dangling
    // link also counts as a taken name.
    do {
        file = fs::path(screenshotDir_) / ("midnight-ward-" + std::to_string(++lastShot_) + ".png");
    } while (fs::exists(fs::symlink_status(file, ec)));
    const bool saved = render->saveScreenshot(file.string());
    std::cerr << (saved ? "screenshot: " : "screenshot could not be written: ") << file.string()
              << "\n";
    if (onScreenshot) onScreenshot(file.string(), saved);
}

}  // namespace rt::sdl
