/*
 * Starts SDL, then SDL_ttf, noting which of them succeeded so that the destructor shuts down just
 * those, SDL_ttf first.
 */
#include "runtime/backend/sdl/SdlContext.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "runtime/backend/sdl/SdlCheck.h"

namespace rt::sdl {

SdlContext::SdlContext(bool video, bool audio) {
    Uint32 flags = SDL_INIT_EVENTS;
    if (video) flags |= SDL_INIT_VIDEO;
    if (audio) flags |= SDL_INIT_AUDIO;
    if (SDL_Init(flags) == 0) {
        sdl_ = true;
    } else {
        error_ = reportSdlFailure("SDL_Init");
        // Without the asked-for subsystems the rest (fonts, off-screen drawing) still works.
        sdl_ = SDL_Init(SDL_INIT_EVENTS) == 0;
    }
    if (TTF_Init() == 0) {
        ttf_ = true;
    } else if (error_.empty()) {
        // Written only when SDL_Init raised no error before, so error_ keeps the first failure.
        error_ = reportSdlFailure("TTF_Init");
    }
}

SdlContext::~SdlContext() {
    if (ttf_) TTF_Quit();
    if (sdl_) SDL_Quit();
}

}  // namespace rt::sdl
