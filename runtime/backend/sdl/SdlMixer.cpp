/*
 * Fills a table of SDL_mixer function pointers, once per process, and hands it out through
 * SdlMixer::get(). load() has two forms: the web build takes the addresses of linked functions,
 * the others look names up in a shared library. Chunks are freed through the same table.
 */
#include "runtime/backend/sdl/SdlMixer.h"

#include <SDL.h>

#ifndef MW_MIXER_LIBRARY
#define MW_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0"
#endif

namespace rt::sdl {

namespace {

// The outcome of load(): mixer may be used only when ok is true, otherwise problem says why.
struct Loaded {
    SdlMixer mixer;
    std::string problem;
    bool ok = false;
};

// Looks up one function by name and casts it to the type of the field it fills. Only the first
// missing name is kept in problem, though the later lookups still run.
template <typename F>
bool bind(void* lib, const char* name, F& out, std::string& problem) {
    out = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
    if (!out && problem.empty()) problem = std::string(name) + " not found in " + MW_MIXER_LIBRARY;
    return out != nullptr;
}

#ifdef __EMSCRIPTEN__
// The web build links its SDL_mixer (a browser loads no shared libraries).
Loaded load() {
    Loaded l;
    SdlMixer& m = l.mixer;
    m.OpenAudio = &Mix_OpenAudio;
    m.CloseAudio = &Mix_CloseAudio;
    m.AllocateChannels = &Mix_AllocateChannels;
    m.QuerySpec = &Mix_QuerySpec;
    m.LoadWAV = &Mix_LoadWAV;
    m.FreeChunk = &Mix_FreeChunk;
    m.PlayChannel = &Mix_PlayChannel;
    m.HaltChannel = &Mix_HaltChannel;
    m.ExpireChannel = &Mix_ExpireChannel;
    m.Playing = &Mix_Playing;
    m.Volume = &Mix_Volume;
    l.ok = true;
    return l;
}
#else
Loaded load() {
    Loaded l;
    void* lib = SDL_LoadObject(MW_MIXER_LIBRARY);
    if (!lib) {
        l.problem = std::string("cannot load ") + MW_MIXER_LIBRARY + ": " + SDL_GetError();
        return l;
    }
    SdlMixer& m = l.mixer;
    bool ok = true;
    ok &= bind(lib, "Mix_OpenAudio", m.OpenAudio, l.problem);
    ok &= bind(lib, "Mix_CloseAudio", m.CloseAudio, l.problem);
    ok &= bind(lib, "Mix_AllocateChannels", m.AllocateChannels, l.problem);
    ok &= bind(lib, "Mix_QuerySpec", m.QuerySpec, l.problem);
    ok &= bind(lib, "Mix_LoadWAV", m.LoadWAV, l.problem);
    ok &= bind(lib, "Mix_FreeChunk", m.FreeChunk, l.problem);
    ok &= bind(lib, "Mix_PlayChannel", m.PlayChannel, l.problem);
    ok &= bind(lib, "Mix_HaltChannel", m.HaltChannel, l.problem);
    ok &= bind(lib, "Mix_ExpireChannel", m.ExpireChannel, l.problem);
    ok &= bind(lib, "Mix_Playing", m.Playing, l.problem);
    ok &= bind(lib, "Mix_Volume", m.Volume, l.problem);
    if (!ok) {
        // The pointers already bound dangle after this; ok stays false, so get() does not give
        // them out.
        SDL_UnloadObject(lib);
        return l;
    }
    l.ok = true;
    return l;
}
#endif

}  // namespace

const SdlMixer* SdlMixer::get(std::string& problem) {
    // A local static is initialised on the first call only, even with several threads, so a
    // failure is remembered as well and the returned pointer stays valid until static objects are
    // destroyed at exit.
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

}  // namespace rt::sdl
