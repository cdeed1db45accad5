/*
 * Builds the text for a failed SDL call; SDL_GetError() holds the latest error, so call this
 * before making another SDL call.
 */
#include "runtime/backend/sdl/SdlCheck.h"

#include <SDL.h>

#include <iostream>

namespace rt::sdl {

std::string sdlFailure(std::string_view call) {
    std::string text(call);
    text += " failed: ";
    text += SDL_GetError();
    return text;
}

std::string reportSdlFailure(std::string_view call) {
    std::string text = sdlFailure(call);
    std::cerr << "sdl: " << text << "\n";
    return text;
}

}  // namespace rt::sdl
