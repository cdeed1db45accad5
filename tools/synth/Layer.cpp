/*
 * Reads a sound source from a recipe and renders it for a note. Rendering works on two levels: the
 * outer one places the repeats, draws their jitter and pans them into the output, and the inner
 * one synthesises a single mono pass. In that pass each sample goes from pitch to oscillator or
 * modal bank, then through filters, saturation and finally envelope and tremolo. The layer itself
 * stays constant; oscillators, filters and random generators are created afresh for each pass, and
 * their seeds derive from the note and the salt, so a note renders the same way again.
 */
#include "Layer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Pitch.h"
#include "Random.h"
#include "SynthError.h"

namespace synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

}  // namespace

Layer Layer::fromJson(const Json& j, const std::string& where) {
    requireKeys(
        j, {"start",  "wave",    "partials", "freq",    "note",    "ratio",  "pitch",  "detune",
            "phase",  "pw",      "fm",       "vibrato", "tremolo", "env",    "dur",    "gain",
            "filter", "filters", "drive",    "pan",     "repeat",  "wander", "comment"},
        where);
    Layer l;
    l.start_ = numberOr(j, "start", 0.0, where);
    const std::string wave = stringOr(j, "wave", "sine", where);
    if (wave == "modal") {
        l.modal_ = true;
        if (!j.contains("partials")) throw SynthError(where + ": a modal layer needs partials");
        l.partials_ = ModalBank::partialsFromJson(j["partials"], where + ".partials");
    } else {
        l.wave_ = Oscillator::waveFromName(wave, where + ".wave");
        if (j.contains("partials")) throw SynthError(where + ": partials need wave \"modal\"");
    }
    if (j.contains("freq") && j.contains("note"))
        throw SynthError(where + ": give either freq or note, not both");
    if (j.contains("freq")) l.freq_ = Curve::fromJson(j["freq"], where + ".freq");
    if (j.contains("note")) {
        if (!j["note"].is_string()) throw SynthError(where + ".note: expected a note name");
        // A note name becomes a constant curve, so baseFreq treats it just like `freq`.
        l.freq_ = Curve(midiToFreq(noteNumber(j["note"].get<std::string>(), where + ".note")));
    }
    l.ratio_ = numberOr(j, "ratio", 1.0, where);
    if (j.contains("pitch")) l.pitch_ = Curve::fromJson(j["pitch"], where + ".pitch");
    l.detuneCents_ = numberOr(j, "detune", 0.0, where);
    if (j.contains("phase")) {
        // An empty phase_ makes renderOnce draw the start phase from its seed, so each repeat gets
        // its own.
        if (j["phase"].is_string() && j["phase"] == "random")
            l.phase_.reset();
        else
            l.phase_ = numberOr(j, "phase", 0.0, where);
    } else {
        // A saw starting mid-ramp begins at zero, like the others.
        l.phase_ = l.wave_ == Oscillator::Wave::Saw ? 0.5 : 0.0;
    }
    l.pulseWidth_ = std::clamp(numberOr(j, "pw", 0.5, where), 0.05, 0.95);
    if (j.contains("fm")) {
        const auto& f = j["fm"];
        requireKeys(f, {"ratio", "index"}, where + ".fm");
        Fm fm;
        fm.ratio = numberOr(f, "ratio", 1.0, where + ".fm");
        if (f.contains("index")) fm.index = Curve::fromJson(f["index"], where + ".fm.index");
        l.fm_ = fm;
    }
    // A missing key returns a depth of 0, which renderOnce takes as switched off.
    auto wobble = [&](const char* key) {
        Wobble w;
        if (!j.contains(key)) return w;
        const std::string at = where + "." + key;
        requireKeys(j[key], {"rate", "depth", "delay"}, at);
        w.rate = numberOr(j[key], "rate", w.rate, at);
        w.depth = numberOr(j[key], "depth", 0.0, at);
        w.delay = numberOr(j[key], "delay", 0.0, at);
        return w;
    };
    l.vibrato_ = wobble("vibrato");
    l.tremolo_ = wobble("tremolo");
    l.wander_ = wobble("wander");
    if (j.contains("env")) l.env_ = Envelope::fromJson(j["env"], where + ".env");
    if (j.contains("dur")) l.dur_ = std::max(0.0, numberOr(j, "dur", 0.0, where));
    l.gain_ = dbToGain(numberOr(j, "gain", 0.0, where));
    // A single `filter` comes before the entries of `filters` when both are given.
    if (j.contains("filter"))
        l.filters_.push_back(FilterSettings::fromJson(j["filter"], where + ".filter"));
    if (j.contains("filters")) {
        if (!j["filters"].is_array()) throw SynthError(where + ".filters: expected a list");
        for (std::size_t i = 0; i < j["filters"].size(); ++i)
            l.filters_.push_back(FilterSettings::fromJson(
                j["filters"][i], where + ".filters[" + std::to_string(i) + "]"));
    }
    l.drive_ = std::max(0.0, numberOr(j, "drive", 0.0, where));
    l.pan_ = std::clamp(numberOr(j, "pan", 0.0, where), -1.0, 1.0);
    if (j.contains("repeat")) {
        const auto& r = j["repeat"];
        const std::string at = where + ".repeat";
        requireKeys(
            r, {"count", "interval", "jitter", "gain", "gain_jitter", "pitch", "pitch_jitter"}, at);
        l.repeat_.count = std::clamp(static_cast<int>(numberOr(r, "count", 1, at)), 1, 1000);
        l.repeat_.interval = numberOr(r, "interval", l.repeat_.interval, at);
        l.repeat_.jitter = numberOr(r, "jitter", 0.0, at);
        l.repeat_.gainStep = numberOr(r, "gain", 0.0, at);
        l.repeat_.gainJitter = numberOr(r, "gain_jitter", 0.0, at);
        l.repeat_.pitchStep = numberOr(r, "pitch", 0.0, at);
        l.repeat_.pitchJitter = numberOr(r, "pitch_jitter", 0.0, at);
    }
    return l;
}

// The first source that applies wins: the layer's own `dur`, a non-negative note gate, the longest
// partial of a modal layer, then the envelope's natural gate. Both end and renderOnce rely on
// this, so that the reported and the rendered length agree.
double Layer::gateFor(const Note& note) const {
    if (dur_) return *dur_;
    if (note.gate >= 0) return note.gate;
    if (modal_) {
        // A struck body rings for as long as its longest partial.
        double ring = 0.0;
        for (const auto& p : partials_) ring = std::max(ring, p.t60);
        return ring;
    }
    return env_.naturalGate();
}

double Layer::end(const Note& note) const {
    // Allows for the last repeat being late by the full jitter: count 3, interval 0.1 and jitter
    // 0.02 give 0.22 s.
    const double lastRepeat = (repeat_.count - 1) * repeat_.interval + std::fabs(repeat_.jitter);
    return start_ + lastRepeat + env_.length(gateFor(note));
}

// The layer's own frequency overrides the note's; 440 Hz stands in when neither is set.
double Layer::baseFreq(double t, const Note& note) const {
    if (freq_) return freq_->at(t);
    return note.freq > 0 ? note.freq : 440.0;
}

std::vector<float> Layer::renderOnce(const Note& note, double pitchOffset,
                                     std::uint64_t seed) const {
    const double gate = gateFor(note);
    // The extra frame lets the buffer reach the point where the envelope has ended.
    const auto frames = static_cast<std::size_t>(std::ceil(env_.length(gate) * kSampleRate)) + 1;
    std::vector<float> out(frames, 0.0f);

    // The order of draws from rng is part of the sound: start phase (only if random), oscillator
    // seed, then wander seed. Adding or moving a draw changes how existing recipes render.
    Random rng(seed);
    const double startPhase = phase_ ? *phase_ : rng.uniform();
    Oscillator osc(wave_, rng.next(), startPhase, pulseWidth_);
    std::optional<ModalBank> modes;
    if (modal_) modes.emplace(partials_);
    Oscillator modulator(Oscillator::Wave::Sine, 0, 0.0, 0.5);
    std::vector<Filter> filters;
    for (const auto& f : filters_) filters.emplace_back(f.type, f.q);

    Random wanderRng(rng.next());
    std::vector<double> targets;
    const double fixedSemis = pitchOffset + detuneCents_ / 100.0;
    // Key tracking follows the note's pitch even if the layer has its own freq. An unpitched note
    // counts as middle C, which leaves the cutoffs unscaled. One octave above middle C, a keytrack
    // of 1 doubles the cutoff and 0.5 raises it by about 1.41.
    const double noteFreq = note.freq > 0 ? note.freq : middleC();
    std::vector<double> keyScale;
    for (const auto& f : filters_) keyScale.push_back(std::pow(noteFreq / middleC(), f.keytrack));
    // These two must match: 0 semitones is a factor of 1, so the first sample may skip the exp2
    // below.
    double lastSemis = 0.0, pitchFactor = 1.0;
    const double level = gain_ * note.velocity;
    // Makes an input of 1 come out of the saturation as 1 again, whatever the drive.
    const double driveNorm = drive_ > 0 ? 1.0 / std::tanh(drive_) : 1.0;

    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double semis = fixedSemis + pitch_.at(t);
        if (vibrato_.depth != 0) {
            // The depth grows in a straight line over `delay`: with a delay of 0.4 s, a quarter of
            // it is reached at 0.1 s.
            const double fade = vibrato_.delay > 0 ? std::min(1.0, t / vibrato_.delay) : 1.0;
            semis += vibrato_.depth * fade * std::sin(kTwoPi * vibrato_.rate * t);
        }
        if (wander_.depth != 0) {
            // Cosine steps between random targets: irregular like a hand, a hinge or a voice.
            const double pos = t * wander_.rate;
            const auto step = static_cast<std::size_t>(pos);
            // Targets are drawn as time reaches them, and the blend needs the current and the next
            // one. At rate 5 and t = 0.5, pos is 2.5, so the drift is halfway between targets 2
            // and 3.
            while (targets.size() < step + 2)
                targets.push_back(wanderRng.bipolar() * wander_.depth);
            const double x =
                0.5 - 0.5 * std::cos(std::numbers::pi * (pos - static_cast<double>(step)));
            semis += targets[step] + (targets[step + 1] - targets[step]) * x;
        }
        // exp2 runs only when the pitch moves, which saves work on steady notes; 12 semitones give
        // a factor of 2.
        if (semis != lastSemis) {
            lastSemis = semis;
            pitchFactor = std::exp2(semis / 12.0);
        }
        const double freq = baseFreq(t, note) * ratio_ * pitchFactor;

        double x;
        if (modes) {
            x = modes->next(freq);
        } else {
            double offset = 0.0;
            // The index is in radians and the division turns it into cycles. The modulator runs at
            // a multiple of the current frequency, so it follows vibrato and pitch curves.
            if (fm_) offset = fm_->index.at(t) / kTwoPi * modulator.next(freq * fm_->ratio);
            x = osc.next(freq, offset);
        }
        for (std::size_t f = 0; f < filters.size(); ++f) {
            const FilterSettings& settings = filters_[f];
            double cutoff = settings.cutoff.at(t);
            cutoff *= keyScale[f];
            x = filters[f].process(static_cast<float>(x), cutoff);
        }
        // Saturation comes before the envelope and velocity, so its colour does not fade with the
        // note or change with how hard it is played.
        if (drive_ > 0) x = std::tanh(x * drive_) * driveNorm;
        double amp = level * env_.at(t, gate);
        // Tremolo only lowers the level, starting from full: a depth of 0.4 swings between 1 and
        // 0.6.
        if (tremolo_.depth != 0)
            amp *= 1.0 - tremolo_.depth * (0.5 - 0.5 * std::cos(kTwoPi * tremolo_.rate * t));
        out[i] = static_cast<float>(x * amp);
    }
    return out;
}

void Layer::render(AudioBuffer& out, double atSeconds, const Note& note, double pan) const {
    // Mixes the salt into the note's seed so that layers of the same note get different random
    // streams.
    Random rng(note.seed * 0x9E3779B97F4A7C15ull + salt_ * 0xD1B54A32D192ED03ull + 7);
    const double p = std::clamp(pan + pan_, -1.0, 1.0);
    // Equal-power panning: the angle runs from 0 (left) to a quarter turn (right). In the centre
    // both sides get about 0.707, and the squares of the two gains add up to 1 at any position.
    const double angle = (p + 1.0) * std::numbers::pi / 4.0;
    for (int r = 0; r < repeat_.count; ++r) {
        // A start before the buffer is moved to 0, since the frame index below is unsigned.
        const double when = std::max(
            0.0, atSeconds + start_ + r * repeat_.interval + repeat_.jitter * rng.bipolar());
        const double pitch = r * repeat_.pitchStep + repeat_.pitchJitter * rng.bipolar();
        // Steps add up in decibels: with a step of -6 and no jitter, the third repeat is at -12
        // dB. Each repeat draws its random values even where a jitter is 0, so changing one jitter
        // amount leaves the other draws alone.
        const double gain = dbToGain(r * repeat_.gainStep + repeat_.gainJitter * rng.bipolar());
        const auto mono = renderOnce(note, pitch, rng.next());
        const auto frame = static_cast<std::size_t>(std::llround(when * kSampleRate));
        if (out.channelCount() == 1) {
            out.mixIn(0, frame, mono, static_cast<float>(gain));
        } else {
            out.mixIn(0, frame, mono, static_cast<float>(gain * std::cos(angle)));
            out.mixIn(1, frame, mono, static_cast<float>(gain * std::sin(angle)));
        }
    }
}

}  // namespace synth
