#include "runtime/backend/sdl/SdlPaths.h"

#include <SDL.h>

#include "runtime/backend/sdl/SdlCheck.h"
#include "runtime/backend/sdl/SdlPtrs.h"

namespace rt::sdl {

std::string prefPath() {
    SdlMemoryPtr<char> path(MW_SDL_CHECK(SDL_GetPrefPath("MidnightWard", "MidnightWard")));
    if (!path) return {};
    std::string out = path.get();
    while (out.size() > 1 && (out.back() == '/' || out.back() == '\\')) out.pop_back();
    return out;
}

}  // namespace rt::sdl
