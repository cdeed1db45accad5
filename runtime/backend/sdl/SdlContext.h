// The SDL libraries' lifetime for one run.
#pragma once

#include <string>

namespace rt::sdl {

/// Starts SDL and SDL_ttf, and shuts them down in reverse order when it goes. (PNG files go
/// through libpng, SdlPng.h.)
/// Create it first and let it die last: every other class of this backend expects it.
///
/// `video` starts the video subsystem (needed for a window, not for the off-screen renderer);
/// `audio` starts the audio subsystem (SdlAudio starts it itself as well, so this only matters
/// for code that talks to SDL audio directly). With SDL_VIDEODRIVER=dummy and
/// SDL_AUDIODRIVER=dummy everything works on a machine without a display or sound card.
///
/// A run, in the order things are made (README.md in this folder has more):
///   rt::sdl::SdlContext ctx(/*video=*/true, /*audio=*/true);
///   auto render = rt::sdl::SdlRenderBackend::createWindowed("Midnight Ward", 540, 960, err);
///   rt::sdl::SdlAudio audio;
///   rt::sdl::SdlPlatform platform(render.get());
///   rt::Engine engine(cfg, audio, render.get(), services);
///   rt::sdl::SdlEventPump pump;
///   while (pump.poll(engine, render.get())) engine.step(dt);
class SdlContext {
  public:
    SdlContext(bool video, bool audio);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

    /// True when every part asked for started.
    bool ok() const { return error_.empty(); }
    /// What failed to start (empty when ok()).
    const std::string& error() const { return error_; }

  private:
    bool sdl_ = false;
    bool ttf_ = false;
    std::string error_;
};

}  // namespace rt::sdl
