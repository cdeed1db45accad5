#include "runtime/backend/sdl/SdlAudio.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <iostream>

#include "runtime/backend/sdl/SdlCheck.h"
#include "runtime/backend/sdl/SdlMixer.h"

namespace rt::sdl {

namespace {

constexpr int kChannelBits = 5;
static_assert((1 << kChannelBits) == SdlAudio::kChannels,
              "voice ids keep the channel in the low bits");
constexpr int kChannelMask = SdlAudio::kChannels - 1;

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kWorkerThreads = false;  // a web build without threads decodes as it loads
#else
constexpr bool kWorkerThreads = true;
#endif

}  // namespace

SdlAudio::SdlAudio() : channels_(kChannels) {
    std::string problem;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = sdlFailure("SDL_InitSubSystem(SDL_INIT_AUDIO)");
    } else {
        audioSubsystem_ = true;
        // The mixer library is loaded here, with the window's sound, and not at start.
        mix_ = SdlMixer::get(problem);
        if (!mix_) {
            // `problem` names the missing library or function.
        } else if (mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            problem = sdlFailure("Mix_OpenAudio");
        } else {
            mixerOpen_ = true;
            mix_->AllocateChannels(kChannels);
        }
    }
    if (!problem.empty()) {
        static bool told = false;
        if (!told) {
            std::cerr << "sdl: no sound device (" << problem << "); the game runs silent\n";
            told = true;
        }
        silent_ = std::make_unique<HeadlessAudio>();
    }
}

SdlAudio::~SdlAudio() {
    if (mixerOpen_) {
        mix_->HaltChannel(-1);
        decoding_.clear();  // waits for the decodes still running; their chunks are freed
        chunks_.clear();
        mix_->CloseAudio();
    }
    if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> SdlAudio::load(const std::string& file, const std::string& name) {
    if (silent_) return silent_->load(file, name);
    if (auto it = clipsByFile_.find(file); it != clipsByFile_.end()) return it->second;
    if (const double length = HeadlessAudio::clipDuration(file);
        kWorkerThreads && length >= kBackgroundDecodeSeconds) {
        auto clip = std::make_shared<AudioClip>(AudioClip{name, nextClip_++, length});
        decoding_[clip->id] = std::async(std::launch::async, [mix = mix_, file] {
            Decoded d;
            d.chunk.reset(mix->LoadWAV(file.c_str()));
            if (!d.chunk) d.error = SDL_GetError();  // SDL's error text is the thread's own
            return d;
        });
        decodingFile_[clip->id] = file;
        clipsByFile_[file] = clip;
        return clip;
    }
    ChunkPtr chunk(mix_->LoadWAV(file.c_str()));
    if (!chunk) {
        reportSdlFailure("Mix_LoadWAV(" + file + ")");
        return nullptr;
    }
    const double duration = chunkSeconds(*chunk);
    auto clip = std::make_shared<AudioClip>(AudioClip{name, nextClip_++, duration});
    chunks_[clip->id] = std::move(chunk);
    clipsByFile_[file] = clip;
    return clip;
}

double SdlAudio::chunkSeconds(const Mix_Chunk& chunk) const {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (mix_->QuerySpec(&freq, &format, &channels) == 0) return 0;
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    if (freq <= 0 || bytesPerFrame <= 0) return 0;
    return static_cast<double>(chunk.alen) / (static_cast<double>(freq) * bytesPerFrame);
}

double SdlAudio::decodedSeconds(const AudioClip& clip) {
    if (silent_) return -1;
    if (auto it = decoding_.find(clip.id); it != decoding_.end()) it->second.wait();
    collectDecoded();
    auto chunk = chunks_.find(clip.id);
    return chunk == chunks_.end() ? -1 : chunkSeconds(*chunk->second);
}

void SdlAudio::collectDecoded() {
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        Decoded d = it->second.get();
        if (d.chunk) {
            chunks_[it->first] = std::move(d.chunk);
        } else {
            std::cerr << "sdl: Mix_LoadWAV(" << decodingFile_[it->first] << ") failed: " << d.error
                      << "\n";
        }
        decodingFile_.erase(it->first);
        it = decoding_.erase(it);
    }
}

SdlAudio::Channel* SdlAudio::owned(int voice) {
    if (voice <= 0) return nullptr;
    Channel& c = channels_[static_cast<std::size_t>(voice & kChannelMask)];
    return c.owner == voice ? &c : nullptr;
}

const SdlAudio::Channel* SdlAudio::owned(int voice) const {
    return const_cast<SdlAudio*>(this)->owned(voice);
}

int SdlAudio::channelOf(int voice) const {
    return owned(voice) ? (voice & kChannelMask) : -1;
}

void SdlAudio::applyVolume(int channel) {
    const Channel& c = channels_[static_cast<std::size_t>(channel)];
    const float v = std::clamp(c.volume, 0.f, 1.f) * std::clamp(listener_, 0.f, 1.f);
    mix_->Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

bool SdlAudio::start(int channel, bool loop) {
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    auto chunk = chunks_.find(c.clip);
    if (chunk == chunks_.end()) return false;
    if (!MW_SDL_CHECK(mix_->PlayChannel(channel, chunk->second.get(), loop ? -1 : 0))) return false;
    c.mixerLoops = loop;
    c.startedMs = SDL_GetTicks64();
    return true;
}

int SdlAudio::play(const AudioClip& clip, float volume, bool loop) {
    if (silent_) return silent_->play(clip, volume, loop);
    collectDecoded();
    const bool decoding = decoding_.count(clip.id) != 0;
    if (!decoding && chunks_.find(clip.id) == chunks_.end()) return -1;
    int channel = -1;
    for (int i = 0; i < kChannels; ++i) {
        // A voice waiting in advance() to start its looping pass, or for its clip, keeps its
        // channel.
        const Channel& held = channels_[static_cast<std::size_t>(i)];
        if (!held.restartLooping && !held.waitingForClip && !mix_->Playing(i)) {
            channel = i;
            break;
        }
    }
    if (channel < 0) return -1;  // every channel busy: the sound is dropped
    generation_ = generation_ >= (INT_MAX >> kChannelBits) ? 1 : generation_ + 1;
    const int voice = (generation_ << kChannelBits) | channel;
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    c = Channel{};
    c.owner = voice;
    c.clip = clip.id;
    c.volume = volume;
    c.loop = loop;
    c.duration = clip.duration;
    applyVolume(channel);  // before the first sample is mixed
    if (decoding) {
        c.waitingForClip = true;  // started by advance() once the clip is decoded
        return voice;
    }
    if (!start(channel, loop)) {
        c.owner = 0;
        return -1;
    }
    return voice;
}

void SdlAudio::stop(int voice) {
    if (silent_) return silent_->stop(voice);
    Channel* c = owned(voice);
    if (!c) return;
    mix_->HaltChannel(voice & kChannelMask);
    *c = Channel{};
}

void SdlAudio::setVolume(int voice, float volume) {
    if (silent_) return silent_->setVolume(voice, volume);
    Channel* c = owned(voice);
    if (!c) return;
    c->volume = volume;
    applyVolume(voice & kChannelMask);
}

void SdlAudio::setLooping(int voice, bool loop) {
    if (silent_) return silent_->setLooping(voice, loop);
    Channel* c = owned(voice);
    if (!c || c->loop == loop) return;
    c->loop = loop;
    if (c->waitingForClip) return;  // it starts as it is asked to then
    const int channel = voice & kChannelMask;
    if (!mix_->Playing(channel)) {
        // The pass is over: a pending restart is called off; a finished voice stays finished.
        if (!loop) c->restartLooping = false;
        return;
    }
    if (c->mixerLoops) {
        if (loop) {
            mix_->ExpireChannel(channel, -1);  // call off the end set below
        } else {
            const double passMs = c->duration * 1000;
            const double elapsed = static_cast<double>(SDL_GetTicks64() - c->startedMs);
            const double left = passMs > 0 ? passMs - std::fmod(elapsed, passMs) : 0;
            mix_->ExpireChannel(channel, std::max(1, static_cast<int>(std::lround(left))));
        }
    } else {
        c->restartLooping = loop;
    }
}

bool SdlAudio::isPlaying(int voice) const {
    if (silent_) return silent_->isPlaying(voice);
    const Channel* c = owned(voice);
    return c &&
           (c->restartLooping || c->waitingForClip || mix_->Playing(voice & kChannelMask) != 0);
}

void SdlAudio::setListenerVolume(float volume) {
    if (silent_) return silent_->setListenerVolume(volume);
    listener_ = volume;
    for (int i = 0; i < kChannels; ++i) {
        if (channels_[static_cast<std::size_t>(i)].owner != 0) applyVolume(i);
    }
}

float SdlAudio::listenerVolume() const {
    return silent_ ? silent_->listenerVolume() : listener_;
}

void SdlAudio::advance(double seconds) {
    if (silent_) return silent_->advance(seconds);
    if (!decoding_.empty()) collectDecoded();
    for (int i = 0; i < kChannels; ++i) {
        Channel& c = channels_[static_cast<std::size_t>(i)];
        if (c.owner != 0 && c.waitingForClip && !decoding_.count(c.clip)) {
            c.waitingForClip = false;
            if (!start(i, c.loop)) c = Channel{};  // the clip could not be decoded
            continue;
        }
        if (c.owner == 0 || !c.restartLooping || mix_->Playing(i)) continue;
        c.restartLooping = false;
        if (!start(i, true)) c.owner = 0;
    }
}

}  // namespace rt::sdl
