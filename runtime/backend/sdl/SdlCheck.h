// Checked SDL calls: a failing call is logged with its name and SDL's own error message.
#pragma once

#include <string>
#include <string_view>

namespace rt::sdl {

/// "<call> failed: <SDL_GetError()>" (SDL_image, SDL_ttf and SDL_mixer share SDL's error).
std::string sdlFailure(std::string_view call);

/// Writes `sdlFailure(call)` to standard error and returns it.
std::string reportSdlFailure(std::string_view call);

/// Checks an SDL call that returns 0 (or a non-negative count) on success and a negative value
/// on failure. Returns true on success.
inline bool sdlCheck(int result, std::string_view call) {
    if (result >= 0) return true;
    reportSdlFailure(call);
    return false;
}

/// Checks an SDL call that returns a handle, nullptr on failure. Returns the handle.
template <typename T>
T* sdlCheck(T* handle, std::string_view call) {
    if (!handle) reportSdlFailure(call);
    return handle;
}

}  // namespace rt::sdl

/// Runs an SDL call and logs its failure under the call's own text:
///   if (!MW_SDL_CHECK(SDL_RenderClear(renderer))) return;
#define MW_SDL_CHECK(call) ::rt::sdl::sdlCheck((call), #call)
