// The browser's animation-frame loop.
#pragma once

#include <functional>

namespace rt::web {

/// Runs `frame(dt)` once per animation frame of the browser (requestAnimationFrame), with the
/// real seconds since the last frame, held to at most `kMaxDelta` so that a tab coming back
/// from the background does not skip timed sequences. The browser owns the loop: `run` returns
/// to it at once and the frames come from its event loop; nothing blocks or sleeps.
class WebMainLoop {
  public:
    static constexpr float kMaxDelta = 0.1f;
    using Frame = std::function<void(float dt)>;

    /// Starts the loop; the object must outlive it (it runs until the page goes).
    void run(Frame frame);
    /// The delta handed to the frame for `now` after `last` (both in milliseconds); the first
    /// frame (last < 0) gets a 60 Hz frame's time.
    static float delta(double lastMs, double nowMs);

  private:
    static void tick(void* self);
    Frame frame_;
    double last_ = -1;
};

}  // namespace rt::web
