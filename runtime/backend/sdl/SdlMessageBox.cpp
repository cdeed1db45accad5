/*
 * Wraps SDL's simple error box, without a parent window, as a bool.
 */
#include "runtime/backend/sdl/SdlMessageBox.h"

#include <SDL.h>

namespace rt::sdl {

bool showErrorBox(const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Midnight Ward", text.c_str(), nullptr) ==
           0;
}

}  // namespace rt::sdl
