/*
 * Reads a song recipe and renders it as a loop of exact length. fromJson builds the instruments
 * and patterns first, then resolves each track's sequence into entries that point at them.
 * render() has renderTrack play every track into its own buffer, folds ringing tails back to the
 * start, and sums the results before the song's own effects run. The loudness target is only
 * stored here, not applied by render().
 */
#include "Song.h"

#include <algorithm>
#include <cmath>

#include "Pitch.h"
#include "Random.h"
#include "SynthError.h"

namespace synth {

Song Song::fromJson(const Json& j, const std::string& where) {
    requireKeys(j,
                {"kind", "comment", "tempo", "meter", "bars", "channels", "seed", "instruments",
                 "patterns", "tracks", "effects", "loudness"},
                where);
    Song s;
    s.tempo_ = numberOr(j, "tempo", s.tempo_, where);
    s.beatsPerBar_ = static_cast<int>(numberOr(j, "meter", s.beatsPerBar_, where));
    s.bars_ = static_cast<int>(numberOr(j, "bars", s.bars_, where));
    s.channels_ = static_cast<int>(numberOr(j, "channels", 2, where));
    s.seed_ = static_cast<std::uint64_t>(numberOr(j, "seed", 1, where));
    if (s.tempo_ <= 0 || s.beatsPerBar_ < 1 || s.bars_ < 1 || s.channels_ < 1 || s.channels_ > 2)
        throw SynthError(where + ": tempo, meter, bars and channels (1 or 2) must be positive");

    if (!j.contains("instruments") || !j["instruments"].is_object())
        throw SynthError(where + ": needs an \"instruments\" object");
    for (const auto& [name, def] : j["instruments"].items())
        s.instruments_.emplace(name, Instrument::fromJson(def, where + ".instruments." + name));
    if (!j.contains("patterns") || !j["patterns"].is_object())
        throw SynthError(where + ": needs a \"patterns\" object");
    for (const auto& [name, def] : j["patterns"].items())
        s.patterns_.emplace(name,
                            Pattern::fromJson(def, s.beatsPerBar_, where + ".patterns." + name));

    if (!j.contains("tracks") || !j["tracks"].is_array())
        throw SynthError(where + ": needs a \"tracks\" list");
    for (std::size_t i = 0; i < j["tracks"].size(); ++i) {
        const Json& tj = j["tracks"][i];
        std::string at = where + ".tracks[" + std::to_string(i) + "]";
        requireKeys(tj,
                    {"name", "instrument", "gain", "pan", "transpose", "gate", "humanize",
                     "sequence", "effects", "comment"},
                    at);
        Track t;
        t.name = stringOr(tj, "name", std::to_string(i), at);
        // From here on errors name the track; one without a name goes by its index.
        at = where + ".tracks." + t.name;
        const std::string inst = stringOr(tj, "instrument", "", at);
        auto found = s.instruments_.find(inst);
        if (found == s.instruments_.end())
            throw SynthError(at + ": no instrument \"" + inst + "\"");
        // A pointer into instruments_, as entries point into patterns_: both containers must be
        // filled before the tracks and must live as long as they do.
        t.instrument = &found->second;
        // The recipe gives decibels: 0 becomes a factor of 1, and -6 about 0.5.
        t.gain = dbToGain(numberOr(tj, "gain", 0.0, at));
        t.pan = std::clamp(numberOr(tj, "pan", 0.0, at), -1.0, 1.0);
        t.transpose = static_cast<int>(numberOr(tj, "transpose", 0, at));
        // Negative means not set; renderTrack then uses each pattern's own gate.
        t.gate = numberOr(tj, "gate", -1.0, at);
        if (tj.contains("humanize")) {
            requireKeys(tj["humanize"], {"time", "velocity"}, at + ".humanize");
            t.timeJitter = numberOr(tj["humanize"], "time", 0.0, at + ".humanize");
            t.velocityJitter = numberOr(tj["humanize"], "velocity", 0.0, at + ".humanize");
        }
        if (tj.contains("effects")) t.effects = effectChainFromJson(tj["effects"], at + ".effects");
        if (!tj.contains("sequence") || !tj["sequence"].is_array())
            throw SynthError(at + ": needs a \"sequence\" list");
        int bars = 0;
        for (const auto& item : tj["sequence"]) {
            // "name", "name@-5" (transposed), "name*4" (repeated), "~" (a bar of rest).
            if (!item.is_string()) throw SynthError(at + ".sequence: expected strings");
            std::string text = item.get<std::string>();
            int count = 1;
            // The repeat count is cut off before the transposition: "riff@-5*4" gives count 4 and
            // "riff@-5", then transpose -5 and "riff". The order in the text must therefore be
            // name, @, *.
            if (auto star = text.find('*'); star != std::string::npos) {
                count = std::stoi(text.substr(star + 1));
                text = text.substr(0, star);
            }
            Entry e;
            if (auto atSign = text.find('@'); atSign != std::string::npos) {
                e.transpose = std::stoi(text.substr(atSign + 1));
                text = text.substr(0, atSign);
            }
            // A rest keeps a null pattern, which counts as one bar here and in renderTrack; "~*4"
            // is four bars of rest.
            if (text != "~") {
                auto p = s.patterns_.find(text);
                if (p == s.patterns_.end())
                    throw SynthError(at + ".sequence: no pattern \"" + text + "\"");
                e.pattern = &p->second;
            }
            for (int k = 0; k < count; ++k) {
                t.entries.push_back(e);
                bars += e.pattern ? e.pattern->bars() : 1;
            }
        }
        // Every track must span the whole song, so that all parts meet again at the loop point.
        if (bars != s.bars_)
            throw SynthError(at + ": the sequence lasts " + std::to_string(bars) +
                             " bars, the song " + std::to_string(s.bars_));
        s.tracks_.push_back(std::move(t));
    }
    if (j.contains("effects")) s.effects_ = effectChainFromJson(j["effects"], where + ".effects");
    // A null pointer stands for a recipe without the object; the flag selects the defaults for
    // music.
    s.loudness_ = LoudnessTarget::fromJson(j.contains("loudness") ? &j["loudness"] : nullptr, true,
                                           where + ".loudness");
    return s;
}

AudioBuffer Song::renderTrack(const Track& track, std::size_t loopFrames,
                              std::uint64_t seed) const {
    // The length is the divisor when the tail is folded below, so it can't be zero.
    if (loopFrames == 0) throw SynthError("the loop is shorter than one sample");
    AudioBuffer dry(channels_, loopFrames);
    // All jitter and note seeds of the track come from this one generator in playing order, so the
    // same recipe and seed repeat the same performance, and an added note changes the draws of
    // those after it.
    Random rng(seed);
    int bar = 0;
    for (const Entry& e : track.entries) {
        if (e.pattern == nullptr) {
            ++bar;
            continue;
        }
        const double gateFraction = track.gate > 0 ? track.gate : e.pattern->gate();
        for (const auto& ev : e.pattern->events()) {
            // With 4 beats per bar, an event at beat 1.5 of bar 2 (counted from 0) falls on beat
            // 9.5, or 4.75 s at half a second per beat.
            const double beat = bar * beatsPerBar_ + ev.beat;
            // One draw per event, so the notes of a chord move together. The clamp keeps an early
            // first note from starting before the buffer.
            const double when =
                std::max(0.0, beat * secondsPerBeat() + track.timeJitter * rng.bipolar());
            for (int pitch : ev.pitches) {
                Note n;
                // Unpitched hits pass 0 and ignore both transpositions.
                n.freq = pitch < 0 ? 0.0 : midiToFreq(pitch + e.transpose + track.transpose);
                n.gate = ev.beats * secondsPerBeat() * gateFraction;
                // Drawn per pitch, so chord notes differ in level: velocity 0.8 with a jitter of
                // 0.1 lies between 0.72 and 0.88.
                n.velocity =
                    std::max(0.0, ev.velocity * (1.0 + track.velocityJitter * rng.bipolar()));
                n.seed = rng.next();
                track.instrument->play(dry, when, n, track.pan);
            }
        }
        bar += e.pattern->bars();
    }
    // Whatever rings past the end of the loop sounds again over its start.
    for (int c = 0; c < channels_; ++c) {
        auto& ch = dry.channel(c);
        // The modulo also folds tails longer than a whole loop: with 1000 frames, sample 2300 is
        // added to sample 300.
        for (std::size_t i = loopFrames; i < ch.size(); ++i) ch[i % loopFrames] += ch[i];
    }
    // Cut only after folding, or the tail would be lost, and before the effects, which then see
    // exactly one loop.
    dry.resize(loopFrames);
    runChainLooped(track.effects, dry);
    return dry;
}

AudioBuffer Song::render() const {
    // The whole length is rounded once, so the error stays within half a sample instead of growing
    // with each bar.
    const auto loopFrames = static_cast<std::size_t>(
        std::llround(bars_ * beatsPerBar_ * secondsPerBeat() * kSampleRate));
    AudioBuffer mix(channels_, loopFrames);
    for (std::size_t t = 0; t < tracks_.size(); ++t) {
        // Each track gets its own seed from its position: song seed 1 gives 1000003 and 1000004
        // for the first two. Reordering tracks therefore changes their jitter and noise.
        const AudioBuffer part = renderTrack(tracks_[t], loopFrames, seed_ * 1000003ull + t);
        for (int c = 0; c < channels_; ++c) {
            auto& dst = mix.channel(c);
            const auto& src = part.channel(c);
            // Track gain comes after the track's effects, so it changes the level without altering
            // how they respond.
            for (std::size_t i = 0; i < loopFrames; ++i)
                dst[i] += static_cast<float>(src[i] * tracks_[t].gain);
        }
    }
    runChainLooped(effects_, mix);
    return mix;
}

}  // namespace synth
