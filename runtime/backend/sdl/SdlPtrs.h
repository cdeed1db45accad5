// Owning pointers for SDL handles: every handle the backend creates is released by its deleter.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace rt::sdl {

/// Deleter calling the SDL function that frees a handle of type `T`.
template <typename T, void (*Free)(T*)>
struct SdlDeleter {
    void operator()(T* p) const {
        if (p) Free(p);
    }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter<SDL_Window, SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter<SDL_Renderer, SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter<SDL_Texture, SDL_DestroyTexture>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter<SDL_Surface, SDL_FreeSurface>>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter<TTF_Font, TTF_CloseFont>>;

/// Memory that SDL allocated for the caller (SDL_GetPrefPath, SDL_GetPreferredLocales, ...).
struct SdlFree {
    void operator()(void* p) const { SDL_free(p); }
};
template <typename T>
using SdlMemoryPtr = std::unique_ptr<T, SdlFree>;

}  // namespace rt::sdl
