// Sound through SDL_mixer.
#pragma once

#include <SDL.h>

#include <future>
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
/// A long clip (the music: a minute of Ogg is about 12 MB of samples and a third of a second of
/// decoding) is decoded on a worker thread, so that the first frame of a scene does not wait for
/// its music: `load` gives the clip at once with the length its header tells, and a voice that
/// plays it before the decoding is done starts on its channel as soon as it is (`advance`). The
/// mixer holds its audio lock while it decodes, so a mixer call made meanwhile (another sound
/// started) waits for it, as it waited for the decoding on this thread before.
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
    /// Clips at least this long (by their header) are decoded on a worker thread.
    static constexpr double kBackgroundDecodeSeconds = 5;

    SdlAudio();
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

    /// The mixer channel a live voice plays on; -1 when the voice is over or unknown.
    int channelOf(int voice) const;
    /// The length of the clip's decoded samples, waiting for a decoding still running; negative
    /// when the clip has none. (A long clip's `duration` comes from its header, and the two must
    /// agree for a loop's last pass to end where the mixer ends it.)
    double decodedSeconds(const AudioClip& clip);

  private:
    struct Channel {
        int owner = 0;  ///< voice id playing here; 0 when none
        int clip = -1;
        float volume = 1;
        bool loop = false;        ///< what the game asked for
        bool mixerLoops = false;  ///< what the mixer was told when the pass started
        bool restartLooping = false;
        bool waitingForClip = false;  ///< started before its clip was decoded
        Uint64 startedMs = 0;
        double duration = 0;
    };

    Channel* owned(int voice);
    const Channel* owned(int voice) const;
    void applyVolume(int channel);
    /// Starts the channel's clip again from the beginning (looping as asked).
    bool start(int channel, bool loop);
    /// Takes in the clips whose decoding has ended.
    void collectDecoded();
    /// The length of a chunk's samples at the mixer's output format.
    double chunkSeconds(const Mix_Chunk& chunk) const;

    struct Decoded {
        ChunkPtr chunk;
        std::string error;
    };

    const SdlMixer* mix_ = nullptr;  ///< loaded when the first SdlAudio is made
    bool audioSubsystem_ = false;
    bool mixerOpen_ = false;
    std::unique_ptr<HeadlessAudio> silent_;
    std::map<std::string, std::shared_ptr<AudioClip>> clipsByFile_;
    std::unordered_map<int, ChunkPtr> chunks_;
    std::unordered_map<int, std::future<Decoded>> decoding_;  ///< by clip id
    std::unordered_map<int, std::string> decodingFile_;       ///< for the message of a failure
    std::vector<Channel> channels_;
    int nextClip_ = 1;
    int generation_ = 0;
    float listener_ = 1;
};

}  // namespace rt::sdl
