#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AudioBuffer.h"
#include "Curve.h"
#include "Envelope.h"
#include "Filter.h"
#include "ModalBank.h"
#include "Note.h"
#include "Oscillator.h"
#include "RecipeJson.h"

namespace synth {

/// One sound source of an instrument or effect: a waveform (or a bank of decaying partials)
/// with its pitch over time, optional FM, vibrato and tremolo, a chain of filters, gentle
/// saturation and an envelope. It can repeat itself with jitter (ratchets, rattles, rustles).
/// The recipe fields are listed in docs/sounds.md.
class Layer {
  public:
    static Layer fromJson(const Json& j, const std::string& where);

    /// Distinguishes the noise of layers that share a note seed.
    void setSalt(std::uint64_t salt) { salt_ = salt; }

    /// Seconds from the note's start until this layer is silent.
    double end(const Note& note) const;

    /// Mixes this layer for `note` into `out`, the note starting at `atSeconds`. `pan` (-1 left
    /// to 1 right) is used when `out` has two channels.
    void render(AudioBuffer& out, double atSeconds, const Note& note, double pan) const;

  private:
    struct Fm {
        double ratio = 1.0;
        Curve index{0.0};
    };
    struct Wobble {
        double rate = 5.0;
        double depth = 0.0;
        double delay = 0.0;
    };
    struct Repeat {
        int count = 1;
        double interval = 0.1;
        double jitter = 0.0;
        double gainStep = 0.0;
        double gainJitter = 0.0;
        double pitchStep = 0.0;
        double pitchJitter = 0.0;
    };

    double gateFor(const Note& note) const;
    double baseFreq(double t, const Note& note) const;
    std::vector<float> renderOnce(const Note& note, double pitchOffset, std::uint64_t seed) const;

    double start_ = 0.0;
    bool modal_ = false;
    Oscillator::Wave wave_ = Oscillator::Wave::Sine;
    std::vector<ModalBank::Partial> partials_;
    std::optional<Curve> freq_;
    double ratio_ = 1.0;
    Curve pitch_{0.0};
    double detuneCents_ = 0.0;
    std::optional<double> phase_;  ///< empty: random start phase
    double pulseWidth_ = 0.5;
    std::optional<Fm> fm_;
    Wobble vibrato_;
    Wobble tremolo_;
    Wobble wander_;  ///< smooth random pitch drift: new target every 1/rate s, ±depth semitones
    Envelope env_ = Envelope::fromJson(Json::object(), "");
    std::optional<double> dur_;
    double gain_ = 1.0;
    std::vector<FilterSettings> filters_;
    double drive_ = 0.0;
    double pan_ = 0.0;
    Repeat repeat_;
    std::uint64_t salt_ = 0;
};

}  // namespace synth
