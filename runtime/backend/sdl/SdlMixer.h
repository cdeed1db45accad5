// SDL_mixer, loaded when the first sound device is opened.
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>

namespace rt::sdl {

/// The SDL_mixer functions the audio backend calls, looked up in the shared library the first
/// time a window's sound is opened. The game does not link the mixer: Debian's SDL_mixer pulls
/// in about thirty codec libraries (FluidSynth, FLAC, Opus, mpg123, modplug and what they need),
/// and a headless run, which plays no sound, would load them all at every start for nothing.
///
/// The library stays loaded until the process ends (the mixer's state is global). A web build
/// has no shared libraries: there the mixer is linked and the functions are bound directly.
struct SdlMixer {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_ExpireChannel) ExpireChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;

    /// The mixer's functions, loading the library on the first call; nullptr, with the reason
    /// in `problem`, when the library or one of its functions cannot be found (every later call
    /// gives the same answer).
    static const SdlMixer* get(std::string& problem);
    /// The library's file name as the loader looks it up.
    static const char* libraryName();
};

/// Frees a chunk through the loaded mixer.
struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const;
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

/// Frees a streamed music through the loaded mixer.
struct MusicFree {
    void operator()(Mix_Music* music) const;
};
using MusicPtr = std::unique_ptr<Mix_Music, MusicFree>;

}  // namespace rt::sdl
