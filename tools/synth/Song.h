#pragma once

#include <map>
#include <string>
#include <vector>

#include "AudioBuffer.h"
#include "Effect.h"
#include "Instrument.h"
#include "Loudness.h"
#include "Pattern.h"
#include "RecipeJson.h"

namespace synth {

/// A music loop: instruments, patterns and tracks that play patterns bar after bar. Every track
/// fills exactly `bars` bars; the rendered clip is exactly that long, and whatever rings past the
/// end (note tails, reverb, echoes) is wrapped round onto the start, so the clip loops without a
/// seam. The recipe fields are listed in docs/sounds.md.
class Song {
  public:
    static Song fromJson(const Json& j, const std::string& where);

    AudioBuffer render() const;
    const LoudnessTarget& loudness() const { return loudness_; }

  private:
    struct Entry {
        const Pattern* pattern = nullptr;  ///< nullptr: a bar of rest
        int transpose = 0;
    };
    struct Track {
        std::string name;
        const Instrument* instrument = nullptr;
        double gain = 1.0;
        double pan = 0.0;
        int transpose = 0;
        double gate = -1.0;  ///< overrides the patterns' gate when set
        double timeJitter = 0.0;
        double velocityJitter = 0.0;
        std::vector<Entry> entries;
        EffectChain effects;
    };

    double secondsPerBeat() const { return 60.0 / tempo_; }
    AudioBuffer renderTrack(const Track& track, std::size_t loopFrames, std::uint64_t seed) const;

    double tempo_ = 90.0;
    int beatsPerBar_ = 4;
    int bars_ = 8;
    int channels_ = 2;
    std::uint64_t seed_ = 1;
    std::map<std::string, Instrument> instruments_;
    std::map<std::string, Pattern> patterns_;
    std::vector<Track> tracks_;
    EffectChain effects_;
    LoudnessTarget loudness_;
};

}  // namespace synth
