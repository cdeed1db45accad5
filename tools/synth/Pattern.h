#pragma once

#include <string>
#include <vector>

#include "RecipeJson.h"

namespace synth {

/// A few bars of one part, written as text. Recipe form:
/// `{"bars": 2, "notes": "E5:1 G5:0.5 B5:0.5 | A5+C6:2 r:1 x:1:0.6"}` (or a list of such strings).
/// Each token is `pitch[:beats[:velocity]]`, played one after the other: a note name, a chord
/// joined by '+', "r" for a rest, or "x" for an unpitched hit (the instrument's own pitch).
/// Beats may be fractions ("1/3"); the default length is `step` (1 beat), the default velocity
/// 0.8. A '|' marks a bar line and must fall on one. `gate` is the held fraction of each note.
class Pattern {
  public:
    struct Event {
        double beat;
        double beats;
        std::vector<int> pitches;  ///< MIDI numbers; -1 for an unpitched hit
        double velocity;
    };

    static Pattern fromJson(const Json& j, int beatsPerBar, const std::string& where);

    int bars() const { return bars_; }
    double gate() const { return gate_; }
    const std::vector<Event>& events() const { return events_; }

  private:
    int bars_ = 1;
    double gate_ = 0.9;
    std::vector<Event> events_;
};

}  // namespace synth
