/*
 * Plays clips through SDL_mixer: short files are decoded whole and play on mixer channels, while
 * long ones are streamed as music, which the mixer plays one at a time. Channels and music slots
 * share one table of records, and a voice id leads back to its record only while that record still
 * belongs to it. A second music waits in its slot until the stream is free. Changes of looping are
 * often only noted in the record and carried out later, so advance has to be called regularly. If
 * the sound device cannot be opened, a HeadlessAudio object takes the calls instead.
 */
#include "runtime/backend/sdl/SdlAudio.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>

#include "runtime/backend/sdl/SdlCheck.h"
#include "runtime/backend/sdl/SdlMixer.h"

namespace rt::sdl {

namespace {

// Six low bits give room for 64 channels and slots; the bits above them hold the generation
// counted in claim.
constexpr int kChannelBits = 6;
constexpr int kSlots = SdlAudio::kChannels + SdlAudio::kMusicSlots;
static_assert(kSlots <= (1 << kChannelBits), "voice ids keep the channel or slot in the low bits");
constexpr int kChannelMask = (1 << kChannelBits) - 1;

}  // namespace

// Each step needs the one before: subsystem, library, device. The two flags record how far it got,
// so that the destructor undoes just that much, and a non-empty problem switches to silent mode.
SdlAudio::SdlAudio(double streamedSeconds) : streamedSeconds_(streamedSeconds), channels_(kSlots) {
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
        // Static, so the message appears once per process even if several objects fail.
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
        // Playback stops first, then the clips' data is freed, and only then does the device
        // close, because the mixer must still be open when its chunks and music are freed.
        mix_->HaltChannel(-1);
        mix_->HaltMusic();
        chunks_.clear();
        music_.clear();
        mix_->CloseAudio();
    }
    if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> SdlAudio::load(const std::string& file, const std::string& name) {
    if (silent_) return silent_->load(file, name);
    // A file loaded again gives the same clip, which keeps the name of its first load. Failures
    // are not stored, so a later call tries again.
    if (auto it = clipsByFile_.find(file); it != clipsByFile_.end()) return it->second;
    if (const double length = HeadlessAudio::clipDuration(file); length >= streamedSeconds_) {
        // Opening the stream reads the headers only.
        MusicPtr music(mix_->LoadMUS(file.c_str()));
        if (!music) {
            reportSdlFailure("Mix_LoadMUS(" + file + ")");
            return nullptr;
        }
        auto clip = std::make_shared<AudioClip>(AudioClip{name, nextClip_++, length});
        music_[clip->id] = std::move(music);
        clipsByFile_[file] = clip;
        return clip;
    }
    ChunkPtr chunk(mix_->LoadWAV(file.c_str()));
    if (!chunk) {
        reportSdlFailure("Mix_LoadWAV(" + file + ")");
        return nullptr;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    double duration = 0;
    if (mix_->QuerySpec(&freq, &format, &channels) != 0) {
        // Length follows from the decoded size: 16-bit stereo has 4 bytes per frame, so 88200
        // bytes at 44100 Hz last 0.5 s. If the query fails the duration stays 0 and the clip still
        // plays.
        const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
        if (freq > 0 && bytesPerFrame > 0)
            duration =
                static_cast<double>(chunk->alen) / (static_cast<double>(freq) * bytesPerFrame);
    }
    auto clip = std::make_shared<AudioClip>(AudioClip{name, nextClip_++, duration});
    chunks_[clip->id] = std::move(chunk);
    clipsByFile_[file] = clip;
    return clip;
}

// Finds the record by the id's low bits, then compares the whole id. An old id whose channel has
// been claimed again differs in its generation and gives nullptr, so a late call cannot touch the
// newer sound.
SdlAudio::Channel* SdlAudio::owned(int voice) {
    // Any number may come in: an id that names no slot names no voice.
    if (voice <= 0 || (voice & kChannelMask) >= kSlots) return nullptr;
    Channel& c = channels_[static_cast<std::size_t>(voice & kChannelMask)];
    return c.owner == voice ? &c : nullptr;
}

const SdlAudio::Channel* SdlAudio::owned(int voice) const {
    // Shares the lookup above, which changes nothing itself.
    return const_cast<SdlAudio*>(this)->owned(voice);
}

int SdlAudio::channelOf(int voice) const {
    return owned(voice) ? (voice & kChannelMask) : -1;
}

void SdlAudio::applyVolume(int channel) {
    const Channel& c = channels_[static_cast<std::size_t>(channel)];
    // Both factors are clamped before they are multiplied: a volume of 0.5 under a listener volume
    // of 0.5 gives 0.25, which is level 32 of 128.
    const float v = std::clamp(c.volume, 0.f, 1.f) * std::clamp(listener_, 0.f, 1.f);
    const int level = static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
    if (!isMusicSlot(channel)) {
        mix_->Volume(channel, level);
    } else if (c.onMixer) {
        mix_->VolumeMusic(level);  // a waiting music gets its volume when it starts
    }
}

int SdlAudio::musicOnMixer() const {
    for (int s = kChannels; s < kSlots; ++s) {
        const Channel& c = channels_[static_cast<std::size_t>(s)];
        // The flag alone is not enough: it stays set after a stream has run out, until
        // advanceMusic or startMusic clears it.
        if (c.owner != 0 && c.onMixer && mix_->PlayingMusic()) return s;
    }
    return -1;
}

bool SdlAudio::startMusic(int slot, bool loop) {
    Channel& c = channels_[static_cast<std::size_t>(slot)];
    auto music = music_.find(c.clip);
    if (music == music_.end()) return false;
    // The stream is this slot's now: a music whose stream ended before anyone looked is over.
    for (int s = kChannels; s < kSlots; ++s) {
        Channel& other = channels_[static_cast<std::size_t>(s)];
        if (s != slot && other.onMixer) other = Channel{};
    }
    c.waiting = false;
    // Set before applyVolume, which leaves the mixer alone for a music that is not on it.
    c.onMixer = true;
    applyVolume(slot);  // before the first sample is mixed
    // The stream plays a pass (1) or loops (-1).
    if (!MW_SDL_CHECK(mix_->PlayMusic(music->second.get(), loop ? -1 : 1))) {
        c.onMixer = false;
        return false;
    }
    // What the mixer was told, as opposed to `loop`, which is what the caller wants now;
    // setLooping acts on the difference.
    c.mixerLoops = loop;
    c.endAtMs = 0;
    c.startedMs = SDL_GetTicks64();
    return true;
}

int SdlAudio::claim(int slot, const AudioClip& clip, float volume, bool loop) {
    // Wraps to 1 before the shift could overflow an int. It is never 0, so ids are positive and
    // cannot be mistaken for the 0 that marks a free record. Generation 5 in slot 3 gives 5 * 64 +
    // 3 = 323.
    generation_ = generation_ >= (INT_MAX >> kChannelBits) ? 1 : generation_ + 1;
    const int voice = (generation_ << kChannelBits) | slot;
    Channel& c = channels_[static_cast<std::size_t>(slot)];
    c = Channel{};
    c.owner = voice;
    c.clip = clip.id;
    c.volume = volume;
    c.loop = loop;
    c.duration = clip.duration;
    return voice;
}

int SdlAudio::playMusic(const AudioClip& clip, float volume, bool loop) {
    int slot = -1;
    for (int s = kChannels; s < kSlots && slot < 0; ++s) {
        if (channels_[static_cast<std::size_t>(s)].owner == 0) slot = s;
    }
    if (slot < 0) {
        // Both taken: the new music takes the waiting one's place.
        for (int s = kChannels; s < kSlots && slot < 0; ++s) {
            if (channels_[static_cast<std::size_t>(s)].waiting) slot = s;
        }
    }
    // Still no slot: the slots are taken and none is waiting, so the new music is dropped.
    if (slot < 0) return -1;
    const int voice = claim(slot, clip, volume, loop);
    Channel& c = channels_[static_cast<std::size_t>(slot)];
    if (const int playing = musicOnMixer(); playing >= 0 && playing != slot) {
        // The voice is valid from now on, though silent; advanceMusic starts it once the stream is
        // free.
        c.waiting = true;
        return voice;
    }
    if (!startMusic(slot, loop)) {
        c = Channel{};
        return -1;
    }
    return voice;
}

// Moves music on in two steps: the first loop retires or restarts a music whose stream has ended,
// and the second starts a waiting one if nothing is playing after that. A restart therefore goes
// before a waiting music.
void SdlAudio::advanceMusic() {
    const Uint64 now = SDL_GetTicks64();
    for (int s = kChannels; s < kSlots; ++s) {
        Channel& c = channels_[static_cast<std::size_t>(s)];
        if (c.owner == 0 || !c.onMixer) continue;
        if (c.endAtMs != 0 && now >= c.endAtMs) {
            mix_->HaltMusic();  // the pass a looping music was asked to end with is over
            c = Channel{};
        } else if (!mix_->PlayingMusic()) {
            // Looping was asked for during a single pass, so the music begins again from its
            // start, this time looping.
            if (c.restartLooping) {
                c.restartLooping = false;
                if (!startMusic(s, true)) c = Channel{};
            } else {
                c = Channel{};  // its pass is over
            }
        }
    }
    if (musicOnMixer() >= 0) return;
    for (int s = kChannels; s < kSlots; ++s) {
        Channel& c = channels_[static_cast<std::size_t>(s)];
        if (c.owner != 0 && c.waiting) {
            // Uses the record's current `loop`, so a change made while waiting takes effect here.
            if (!startMusic(s, c.loop)) c = Channel{};
            return;
        }
    }
}

bool SdlAudio::start(int channel, bool loop) {
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    auto chunk = chunks_.find(c.clip);
    if (chunk == chunks_.end()) return false;
    // The count here is of extra repeats, so 0 plays once, whereas PlayMusic takes 1 for a single
    // pass.
    if (!MW_SDL_CHECK(mix_->PlayChannel(channel, chunk->second.get(), loop ? -1 : 0))) return false;
    c.mixerLoops = loop;
    c.startedMs = SDL_GetTicks64();
    return true;
}

int SdlAudio::play(const AudioClip& clip, float volume, bool loop) {
    if (silent_) return silent_->play(clip, volume, loop);
    if (music_.count(clip.id)) return playMusic(clip, volume, loop);
    if (chunks_.find(clip.id) == chunks_.end()) return -1;
    int channel = -1;
    for (int i = 0; i < kChannels; ++i) {
        // A voice waiting in advance() to start its looping pass keeps its channel.
        if (!mix_->Playing(i) && !channels_[static_cast<std::size_t>(i)].restartLooping) {
            channel = i;
            break;
        }
    }
    if (channel < 0) return -1;  // every channel busy: the sound is dropped
    const int voice = claim(channel, clip, volume, loop);
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    applyVolume(channel);  // before the first sample is mixed
    if (!start(channel, loop)) {
        // Clearing the owner is enough to free the record, since the id no longer matches.
        c.owner = 0;
        return -1;
    }
    return voice;
}

void SdlAudio::stop(int voice) {
    if (silent_) return silent_->stop(voice);
    Channel* c = owned(voice);
    if (!c) return;
    const int slot = voice & kChannelMask;
    if (!isMusicSlot(slot)) {
        mix_->HaltChannel(slot);
        *c = Channel{};
        return;
    }
    // Read before the record is cleared, because a waiting music must not halt the stream another
    // one is using. Clearing comes before advanceMusic, which would otherwise obey a pending
    // restartLooping and bring the stopped music back.
    const bool wasOnMixer = c->onMixer;
    *c = Channel{};
    if (wasOnMixer) {
        mix_->HaltMusic();
        advanceMusic();  // a music waiting for this one starts now
    }
}

void SdlAudio::setVolume(int voice, float volume) {
    if (silent_) return silent_->setVolume(voice, volume);
    Channel* c = owned(voice);
    if (!c) return;
    c->volume = volume;
    applyVolume(voice & kChannelMask);
}

// The mixer's loop count is fixed when playback starts, so a change is made around it. A looping
// sound told to stop gets an end time at the close of its current pass; a single pass told to loop
// is flagged and restarted by advance. Reversing the request in time calls off either one.
void SdlAudio::setLooping(int voice, bool loop) {
    if (silent_) return silent_->setLooping(voice, loop);
    Channel* c = owned(voice);
    if (!c || c->loop == loop) return;
    c->loop = loop;
    const int channel = voice & kChannelMask;
    if (isMusicSlot(channel)) {
        if (!c->onMixer) return;  // a waiting music starts as it is asked to then
        if (!mix_->PlayingMusic()) {
            if (!loop) c->restartLooping = false;
        } else if (c->mixerLoops) {
            // The stream cannot stop looping: it is stopped at the end of the pass it plays.
            const double passMs = c->duration * 1000;
            const double elapsed = static_cast<double>(SDL_GetTicks64() - c->startedMs);
            // Time left in the current pass: a 3 s clip started 7.5 s ago is 1.5 s into its third
            // pass, so 1.5 s remain. An unknown duration of 0 ends it at once.
            const double left = passMs > 0 ? passMs - std::fmod(elapsed, passMs) : 0;
            // Only a note for advanceMusic, which halts the stream at its first call after this
            // time; 0 means no end is set.
            c->endAtMs = loop ? 0 : SDL_GetTicks64() + static_cast<Uint64>(std::lround(left));
        } else {
            c->restartLooping = loop;
        }
        return;
    }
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
            // At least 1 ms, because the mixer takes 0 or less as a request to remove the end
            // time.
            mix_->ExpireChannel(channel, std::max(1, static_cast<int>(std::lround(left))));
        }
    } else {
        c->restartLooping = loop;
    }
}

bool SdlAudio::isPlaying(int voice) const {
    if (silent_) return silent_->isPlaying(voice);
    const Channel* c = owned(voice);
    if (!c) return false;
    // Between the end of a single pass and the restart in advance the mixer is idle, yet the voice
    // still counts as playing.
    if (c->restartLooping) return true;
    const int slot = voice & kChannelMask;
    if (!isMusicSlot(slot)) return mix_->Playing(slot) != 0;
    return c->waiting || (c->onMixer && mix_->PlayingMusic() != 0);
}

void SdlAudio::setListenerVolume(float volume) {
    if (silent_) return silent_->setListenerVolume(volume);
    listener_ = volume;
    for (int i = 0; i < kSlots; ++i) {
        // A waiting music is left unchanged here and picks up the new listener volume when it
        // starts.
        if (channels_[static_cast<std::size_t>(i)].owner != 0) applyVolume(i);
    }
}

float SdlAudio::listenerVolume() const {
    return silent_ ? silent_->listenerVolume() : listener_;
}

// `seconds` matters only in silent mode; real playback follows the mixer and SDL's clock.
void SdlAudio::advance(double seconds) {
    if (silent_) return silent_->advance(seconds);
    advanceMusic();
    for (int i = 0; i < kChannels; ++i) {
        Channel& c = channels_[static_cast<std::size_t>(i)];
        if (c.owner == 0 || !c.restartLooping || mix_->Playing(i)) continue;
        // Cleared before the restart, so a failed start is not tried again at the next call and
        // the channel becomes free.
        c.restartLooping = false;
        if (!start(i, true)) c.owner = 0;
    }
}

}  // namespace rt::sdl
