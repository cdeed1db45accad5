// Sound through SDL_mixer.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/AudioBackend.h"
#include "runtime/HeadlessAudio.h"
#include "runtime/backend/sdl/SdlMixer.h"

namespace rt::sdl {

/// The audio backend on SDL_mixer (loaded by SdlMixer when the first one is made): 44100 Hz stereo,
/// 1024-frame buffers, 32 mixer channels. Each voice plays on a free channel; a voice id names the
/// channel together with a generation number, so that a stale id never touches a later sound on the
/// same channel.
///
/// The listener volume (the game's sound switch) is a master factor multiplied into every
/// channel's volume. Clips are decoded into memory by the mixer's LoadWAV (WAV, and OGG where the
/// mixer was built with it).
///
/// A long clip (the music) is streamed instead, decoded as it plays: decoded whole, a minute of
/// music is about 12 MB of samples and a third of a second of work before a scene's first frame.
/// The mixer streams one music at a time, so a music voice started while another music plays
/// waits for it to end (a music fading out ends a moment later) and then starts; a third one
/// started meanwhile takes the waiting one's place. Music voices live in two slots after the
/// channels (ids name the slot as they name a channel); the music's length is its header's, the
/// one the headless audio reads.
///
/// Looping changes on a voice that is playing:
/// - looping -> not looping: the current pass plays to its end, then the voice stops
///   (the mixer's ExpireChannel with the time left in the pass);
/// - not looping -> looping: the voice runs to the end of its pass and is then started again,
///   looping, on the same channel by `advance()` (which the engine calls every frame).
///
/// When the mixer library or the audio device cannot be opened the backend says so once on standard
/// error and runs silent: clips load with their WAV length and voices end after it, as in
/// HeadlessAudio.
///
/// One SdlAudio per process: SDL_mixer's channels are global.
class SdlAudio : public AudioBackend {
  public:
    static constexpr int kChannels = 32;
    /// The music playing and the one waiting for it to end.
    static constexpr int kMusicSlots = 2;
    /// Clips at least this long (by their header) are streamed as music.
    static constexpr double kStreamedSeconds = 5;

    explicit SdlAudio(double streamedSeconds = kStreamedSeconds);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// True when sound goes to a device; false when silent.
    bool hasDevice() const { return !silent_; }

    std::shared_ptr<AudioClip> load(const std::string& file, const std::string& name) override;
    int play(const AudioClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    void setLooping(int voice, bool loop) override;
    bool isPlaying(int voice) const override;
    void setListenerVolume(float volume) override;
    float listenerVolume() const override;
    void advance(double seconds) override;

    /// The mixer channel a live voice plays on (kChannels and up: a music slot); -1 when the voice
    /// is over or unknown.
    int channelOf(int voice) const;
    /// True when the clip is streamed as music.
    bool isStreamed(const AudioClip& clip) const { return music_.count(clip.id) != 0; }

  private:
    struct Channel {
        int owner = 0;  ///< voice id playing here; 0 when none
        int clip = -1;
        float volume = 1;
        bool loop = false;        ///< what the game asked for
        bool mixerLoops = false;  ///< what the mixer was told when the pass started
        bool restartLooping = false;
        Uint64 startedMs = 0;
        double duration = 0;
        // Music slots only:
        bool onMixer = false;  ///< given to the mixer's music stream
        bool waiting = false;  ///< waiting for the music on the mixer to end
        Uint64 endAtMs = 0;    ///< when a looping music asked to stop looping ends its pass
    };

    Channel* owned(int voice);
    const Channel* owned(int voice) const;
    void applyVolume(int channel);
    /// Starts the channel's clip again from the beginning (looping as asked).
    bool start(int channel, bool loop);
    static bool isMusicSlot(int slot) { return slot >= kChannels; }
    /// Gives the slot (a channel or a music slot) to a new voice of `clip`; its id.
    int claim(int slot, const AudioClip& clip, float volume, bool loop);
    int playMusic(const AudioClip& clip, float volume, bool loop);
    /// Gives the slot's music to the mixer's stream, from its beginning.
    bool startMusic(int slot, bool loop);
    /// The slot whose music is on the mixer and still playing; -1 when none.
    int musicOnMixer() const;
    /// Ends music voices whose stream ended, and starts a waiting one when the stream is free.
    void advanceMusic();

    const SdlMixer* mix_ = nullptr;  ///< loaded when the first SdlAudio is made
    bool audioSubsystem_ = false;
    bool mixerOpen_ = false;
    std::unique_ptr<HeadlessAudio> silent_;
    std::map<std::string, std::shared_ptr<AudioClip>> clipsByFile_;
    std::unordered_map<int, ChunkPtr> chunks_;
    std::unordered_map<int, MusicPtr> music_;  ///< streamed clips, by clip id
    double streamedSeconds_;
    std::vector<Channel> channels_;
    int nextClip_ = 1;
    int generation_ = 0;
    float listener_ = 1;
};

}  // namespace rt::sdl
