/*
 * Builds a sound from its layers, plays a note by mixing each layer into the same buffer, and
 * reports the latest end among them.
 */
#include "Instrument.h"

#include <algorithm>

#include "SynthError.h"

namespace synth {

Instrument Instrument::fromJson(const Json& j, const std::string& where) {
    requireKeys(j, {"gain", "layers", "comment"}, where);
    Instrument inst;
    inst.gain_ = dbToGain(numberOr(j, "gain", 0.0, where));
    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
        throw SynthError(where + ": needs a non-empty \"layers\" list");
    for (std::size_t i = 0; i < j["layers"].size(); ++i) {
        inst.layers_.push_back(
            Layer::fromJson(j["layers"][i], where + ".layers[" + std::to_string(i) + "]"));
        // Layers share the note's seed, so each gets its own salt, counted from 1; reordering
        // layers therefore changes their random streams.
        inst.layers_.back().setSalt(i + 1);
    }
    return inst;
}

double Instrument::end(const Note& note) const {
    double e = 0.0;
    for (const auto& l : layers_) e = std::max(e, l.end(note));
    return e;
}

void Instrument::play(AudioBuffer& out, double atSeconds, const Note& note, double pan) const {
    Note n = note;
    // Layers scale their level by velocity, so the instrument gain travels in a copy of the note.
    n.velocity *= gain_;
    for (const auto& l : layers_) l.render(out, atSeconds, n, pan);
}

}  // namespace synth
