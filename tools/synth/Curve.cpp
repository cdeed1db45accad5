/*
 * Parses a recipe value into time-ordered breakpoints and evaluates them at any time. A number, a
 * point list and a sweep all end up as the same list, never empty, so evaluation needs no case for
 * the form it came from. Malformed input throws with its place in the recipe.
 */
#include "Curve.h"

#include <algorithm>
#include <cmath>

#include "SynthError.h"

namespace synth {

namespace {

std::vector<double> pointPair(const Json& p, const std::string& where) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        throw SynthError(where + ": a curve point is [time, value]");
    return {p[0].get<double>(), p[1].get<double>()};
}

}  // namespace

Curve Curve::fromJson(const Json& j, const std::string& where) {
    if (j.is_number()) return Curve(j.get<double>());
    Curve c;
    // The default constructor leaves a point at time 0, which would otherwise precede the parsed
    // ones.
    c.points_.clear();
    const Json* points = nullptr;
    if (j.is_array()) {
        points = &j;
    } else if (j.is_object()) {
        requireKeys(j, {"from", "to", "time", "delay", "shape", "points"}, where);
        const std::string shape = stringOr(j, "shape", "lin", where);
        if (shape != "lin" && shape != "exp")
            throw SynthError(where + ".shape: \"lin\" or \"exp\", not \"" + shape + "\"");
        c.exponential_ = shape == "exp";
        if (j.contains("points")) {
            points = &j["points"];
        } else {
            const double delay = numberOr(j, "delay", 0.0, where);
            const double time = numberOr(j, "time", 0.0, where);
            if (!j.contains("from") || !j.contains("to"))
                throw SynthError(where + ": a sweep needs \"from\" and \"to\"");
            if (time <= 0) throw SynthError(where + ".time: a sweep needs a positive time");
            c.points_.push_back({delay, numberOr(j, "from", 0, where)});
            c.points_.push_back({delay + time, numberOr(j, "to", 0, where)});
        }
    } else {
        throw SynthError(where + ": expected a number, a point list or a sweep object");
    }
    if (points != nullptr) {
        if (!points->is_array() || points->empty())
            throw SynthError(where + ": a curve needs at least one point");
        for (const auto& p : *points) {
            auto tv = pointPair(p, where);
            // Equal times are allowed and make a jump: with [1, 2] then [1, 5] inside a curve, the
            // value at 1 is 5.
            if (!c.points_.empty() && tv[0] < c.points_.back().t)
                throw SynthError(where + ": curve points must be in time order");
            c.points_.push_back({tv[0], tv[1]});
        }
    }
    return c;
}

double Curve::at(double t) const {
    if (points_.size() == 1 || t <= points_.front().t) return points_.front().v;
    if (t >= points_.back().t) return points_.back().v;
    // The ends are handled above, so t has a point on both sides; b is strictly later than t,
    // which keeps the divisor positive even at a jump.
    auto it = std::upper_bound(points_.begin(), points_.end(), t,
                               [](double time, const Point& p) { return time < p.t; });
    const Point& b = *it;
    const Point& a = *(it - 1);
    const double x = (t - a.t) / (b.t - a.t);
    // Equal times give equal ratios: from 880 to 220, halfway is 440, where a straight line gives
    // 550. A ratio needs both ends positive, so other segments fall back to the line.
    if (exponential_ && a.v > 0 && b.v > 0) return a.v * std::pow(b.v / a.v, x);
    return a.v + (b.v - a.v) * x;
}

}  // namespace synth
