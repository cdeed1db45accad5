#include "runtime/backend/sdl/SdlMixer.h"

#include <SDL.h>

#ifndef MW_MIXER_LIBRARY
#define MW_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0"
#endif

namespace rt::sdl {

namespace {

struct Loaded {
    SdlMixer mixer;
    std::string problem;
    bool ok = false;
};

// Every mixer function the backend calls, for the binding below.
// clang-format off
#define MW_MIXER_FUNCTIONS(X)                                                   \
    X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(QuerySpec)                 \
    X(LoadWAV) X(FreeChunk) X(PlayChannel) X(HaltChannel) X(ExpireChannel)      \
    X(Playing) X(Volume)                                                        \
    X(LoadMUS) X(FreeMusic) X(PlayMusic) X(HaltMusic) X(VolumeMusic) X(PlayingMusic)
// clang-format on

#ifdef __EMSCRIPTEN__

// The browser loads no shared library: the mixer is linked into the program.
Loaded load() {
    Loaded l;
#define MW_BIND(name) l.mixer.name = &Mix_##name;
    MW_MIXER_FUNCTIONS(MW_BIND)
#undef MW_BIND
    l.ok = true;
    return l;
}

#else

template <typename F>
bool bind(void* lib, const char* name, F& out, std::string& problem) {
    out = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
    if (!out && problem.empty()) problem = std::string(name) + " not found in " + MW_MIXER_LIBRARY;
    return out != nullptr;
}

Loaded load() {
    Loaded l;
    void* lib = SDL_LoadObject(MW_MIXER_LIBRARY);
    if (!lib) {
        l.problem = std::string("cannot load ") + MW_MIXER_LIBRARY + ": " + SDL_GetError();
        return l;
    }
    bool ok = true;
#define MW_BIND(name) ok &= bind(lib, "Mix_" #name, l.mixer.name, l.problem);
    MW_MIXER_FUNCTIONS(MW_BIND)
#undef MW_BIND
    if (!ok) {
        SDL_UnloadObject(lib);
        return l;
    }
    l.ok = true;
    return l;
}

#endif

}  // namespace

const SdlMixer* SdlMixer::get(std::string& problem) {
    static const Loaded loaded = load();
    if (!loaded.ok) {
        problem = loaded.problem;
        return nullptr;
    }
    return &loaded.mixer;
}

const char* SdlMixer::libraryName() {
    return MW_MIXER_LIBRARY;
}

void ChunkFree::operator()(Mix_Chunk* chunk) const {
    std::string problem;
    if (!chunk) return;
    // A chunk exists only if the mixer was loaded.
    if (const SdlMixer* m = SdlMixer::get(problem)) m->FreeChunk(chunk);
}

void MusicFree::operator()(Mix_Music* music) const {
    std::string problem;
    if (!music) return;
    if (const SdlMixer* m = SdlMixer::get(problem)) m->FreeMusic(music);
}

}  // namespace rt::sdl
