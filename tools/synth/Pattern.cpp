/*
 * Parses the text form of a pattern into timed events. A running beat counter places each token
 * right after the previous one, and is checked at every bar line and against the declared bars at
 * the end. Errors carry the beat and token where parsing stopped.
 */
#include "Pattern.h"

#include <cmath>
#include <sstream>

#include "Pitch.h"
#include "SynthError.h"

namespace synth {

namespace {

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) parts.push_back(part);
    // getline drops an empty last field, so it is added back: "C4:" gives "C4" and "", and the
    // empty length is then rejected as a number.
    if (!s.empty() && s.back() == sep) parts.emplace_back();
    return parts;
}

double parseNumber(const std::string& text, const std::string& where) {
    try {
        const auto slash = text.find('/');
        std::size_t used = 0;
        if (slash != std::string::npos) {
            const double num = std::stod(text.substr(0, slash), &used);
            const double den = std::stod(text.substr(slash + 1));
            if (den == 0) throw SynthError(where + ": division by zero in \"" + text + "\"");
            return num / den;
        }
        const double v = std::stod(text, &used);
        // stod stops at the first character it can't read, so "0.5x" would pass as 0.5 without
        // this check.
        if (used != text.size()) throw std::invalid_argument(text);
        return v;
    } catch (const std::logic_error&) {
        throw SynthError(where + ": \"" + text + "\" is not a number");
    }
}

}  // namespace

Pattern Pattern::fromJson(const Json& j, int beatsPerBar, const std::string& where) {
    requireKeys(j, {"bars", "notes", "step", "gate", "comment"}, where);
    Pattern p;
    p.bars_ = static_cast<int>(numberOr(j, "bars", 1, where));
    if (p.bars_ < 1) throw SynthError(where + ".bars: at least one bar");
    p.gate_ = numberOr(j, "gate", p.gate_, where);
    const double step = numberOr(j, "step", 1.0, where);
    std::string text;
    if (j.contains("notes") && j["notes"].is_string()) {
        text = j["notes"].get<std::string>();
    } else if (j.contains("notes") && j["notes"].is_array()) {
        for (const auto& line : j["notes"]) {
            if (!line.is_string()) throw SynthError(where + ".notes: expected strings");
            // The space keeps the last token of one string apart from the first of the next.
            text += line.get<std::string>() + " ";
        }
    } else {
        throw SynthError(where + ": needs \"notes\"");
    }

    std::istringstream tokens(text);
    std::string token;
    double beat = 0;
    // Lengths such as 1/3 don't add up exactly in binary, so beat positions are compared with a
    // tolerance.
    const double eps = 1e-6;
    while (tokens >> token) {
        const std::string at = where + " at beat " + std::to_string(beat) + " (\"" + token + "\")";
        if (token == "|") {
            // A bar line takes no time. With 4 beats per bar, beat 8 gives 2 and passes, while
            // beat 6 gives 1.5 and is refused.
            const double bar = beat / beatsPerBar;
            if (std::fabs(bar - std::round(bar)) > eps)
                throw SynthError(at + ": bar line in the middle of a bar");
            continue;
        }
        const auto fields = split(token, ':');
        if (fields.empty() || fields.size() > 3 || fields[0].empty())
            throw SynthError(at + ": expected pitch[:beats[:velocity]]");
        Event e;
        e.beat = beat;
        e.beats = fields.size() > 1 ? parseNumber(fields[1], at) : step;
        e.velocity = fields.size() > 2 ? parseNumber(fields[2], at) : 0.8;
        if (e.beats <= 0) throw SynthError(at + ": length must be positive");
        // Advance before the rest check: a rest stores no event but still takes up its beats.
        beat += e.beats;
        if (fields[0] == "r") continue;
        if (fields[0] == "x") {
            e.pitches.push_back(-1);
        } else {
            // "A5+C6" becomes one event with two pitches that share start, length and velocity.
            for (const auto& name : split(fields[0], '+'))
                e.pitches.push_back(noteNumber(name, at));
        }
        p.events_.push_back(e);
    }
    // The notes must fill the bars exactly, because a song places the next pattern by bars() and
    // not by the last note.
    const double expected = static_cast<double>(p.bars_ * beatsPerBar);
    if (std::fabs(beat - expected) > eps)
        throw SynthError(where + ": the notes last " + std::to_string(beat) + " beats, the bars " +
                         std::to_string(expected));
    return p;
}

}  // namespace synth
