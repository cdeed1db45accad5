/*
 * Converts note names to MIDI numbers and MIDI numbers to frequencies.
 */
#include "Pitch.h"

#include <cctype>
#include <cmath>

#include "SynthError.h"

namespace synth {

int noteNumber(const std::string& name, const std::string& where) {
    // Semitones above C, since octave numbers change at C and not at A.
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    auto bad = [&] { return SynthError(where + ": \"" + name + "\" is not a note name"); };
    if (name.size() < 2) throw bad();
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') throw bad();
    int semis = kSteps[letter - 'A'];
    std::size_t i = 1;
    // Accidentals add up, so "F##4" is accepted.
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i)
        semis += name[i] == '#' ? 1 : -1;
    if (i >= name.size()) throw bad();
    std::size_t used = 0;
    int octave = 0;
    try {
        octave = std::stoi(name.substr(i), &used);
    } catch (const std::exception&) {
        throw bad();
    }
    if (i + used != name.size() || octave < -1 || octave > 9) throw bad();
    // "Bb5" gives 11 - 1 = 10 semitones, then (5 + 1) * 12 + 10 = 82.
    return (octave + 1) * 12 + semis;
}

double midiToFreq(double note) {
    // Twelve semitones double the frequency: note 57 gives 220 Hz.
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}

}  // namespace synth
