#include "runtime/backend/web/WebMainLoop.h"

#include <emscripten.h>

#include <algorithm>

namespace rt::web {

float WebMainLoop::delta(double lastMs, double nowMs) {
    if (lastMs < 0) return 1.f / 60.f;
    return std::clamp(static_cast<float>((nowMs - lastMs) / 1000.0), 0.f, kMaxDelta);
}

void WebMainLoop::run(Frame frame) {
    frame_ = std::move(frame);
    // fps 0: the browser's animation frames; no simulated infinite loop, so the caller's stack
    // unwinds normally (everything the loop uses lives on the heap).
    emscripten_set_main_loop_arg(&WebMainLoop::tick, this, 0, 0);
}

void WebMainLoop::tick(void* self) {
    auto* loop = static_cast<WebMainLoop*>(self);
    const double now = emscripten_get_now();
    const float dt = delta(loop->last_, now);
    loop->last_ = now;
    loop->frame_(dt);
}

}  // namespace rt::web
