#pragma once

#include <string>

namespace synth {

/// MIDI note number of a name such as "C4" (middle C, 60), "F#3", "Bb5"; throws SynthError.
int noteNumber(const std::string& name, const std::string& where);

/// Equal-tempered frequency with A4 (69) at 440 Hz; fractional numbers give microtones.
double midiToFreq(double note);

inline double middleC() {
    return 261.6255653005986;
}

}  // namespace synth
