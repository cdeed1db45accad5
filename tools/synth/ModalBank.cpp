/*
 * Turns a recipe's list of partials into spinning phasors and sums their sine parts one sample at
 * a time. The constructor converts every t60 into a per-sample decay factor, and next() then
 * advances all phasors and decays by one sample per call, so it must be called exactly once per
 * output sample.
 */
#include "ModalBank.h"

#include <cmath>
#include <numbers>

#include "AudioBuffer.h"
#include "SynthError.h"

namespace synth {

std::vector<ModalBank::Partial> ModalBank::partialsFromJson(const Json& j,
                                                            const std::string& where) {
    if (!j.is_array() || j.empty()) throw SynthError(where + ": expected a list of partials");
    std::vector<Partial> out;
    for (const auto& p : j) {
        if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() ||
            !p[2].is_number() || p[2].get<double>() <= 0)
            throw SynthError(where + ": a partial is [ratio, level, t60 > 0]");
        out.push_back({p[0].get<double>(), p[1].get<double>(), p[2].get<double>()});
    }
    return out;
}

ModalBank::ModalBank(const std::vector<Partial>& partials) {
    for (const auto& p : partials) {
        // -60 dB (a factor of 1000) after t60 seconds.
        const double decay = std::exp(std::log(0.001) / (p.t60 * kSampleRate));
        Mode m;
        m.partial = p;
        m.amp = p.level;
        m.decay = decay;
        modes_.push_back(m);
    }
}

float ModalBank::next(double freq) {
    // freq_ starts at -1, so the first real frequency fills in the steps. A pitch change replaces
    // only the step and keeps the phase, so the wave bends without a jump.
    if (freq != freq_) {
        freq_ = freq;
        for (auto& m : modes_) {
            const double f = freq * m.partial.ratio;
            const double w = 2.0 * std::numbers::pi * f / kSampleRate;
            m.stepRe = std::cos(w);
            m.stepIm = std::sin(w);
            // Partials above the audible band would fold back down as noise: silence them.
            if (f >= 0.45 * kSampleRate) m.amp = 0.0;
        }
    }
    // Repeated rotation lets rounding errors change a phasor's length, so every 4096 samples it is
    // scaled back to 1.
    const bool renormalise = ++sinceRenormalise_ >= 4096;
    if (renormalise) sinceRenormalise_ = 0;
    double v = 0.0;
    for (auto& m : modes_) {
        // Read before rotating: im starts at 0, so a strike begins at zero.
        v += m.amp * m.im;
        // Complex multiplication; the new re waits in a local because the im line still needs the
        // old one.
        const double re = m.re * m.stepRe - m.im * m.stepIm;
        m.im = m.re * m.stepIm + m.im * m.stepRe;
        m.re = re;
        if (renormalise) {
            const double r = std::sqrt(m.re * m.re + m.im * m.im);
            m.re /= r;
            m.im /= r;
        }
        m.amp *= m.decay;
    }
    return static_cast<float>(v);
}

}  // namespace synth
