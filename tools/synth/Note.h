#pragma once

#include <cstdint>

namespace synth {

/// One request to sound an instrument: what the sequencer (or a one-shot effect) asks for.
struct Note {
    double freq = 0.0;       ///< Hz; 0 when the layers set their own pitch
    double gate = -1.0;      ///< seconds the note is held; negative lets each layer decide
    double velocity = 1.0;   ///< linear level factor
    std::uint64_t seed = 1;  ///< noise and jitter of this note
};

}  // namespace synth
