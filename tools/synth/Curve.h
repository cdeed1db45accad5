#pragma once

#include <string>
#include <vector>

#include "RecipeJson.h"

namespace synth {

/// A value that changes over a note's time: a constant, or breakpoints joined by straight lines
/// or, for "exp" curves, by exponential segments (natural for pitch and cutoff sweeps). Before
/// the first point and after the last the curve holds its end values.
///
/// Recipe forms: `440`; `[[0, 880], [0.2, 220]]`; `{"from": 880, "to": 220, "time": 0.2,
/// "delay": 0.05, "shape": "exp"}`; `{"points": [[0, 1], [0.1, 3]], "shape": "exp"}`.
class Curve {
  public:
    explicit Curve(double constant = 0.0) : points_{{0.0, constant}} {}

    static Curve fromJson(const Json& j, const std::string& where);

    double at(double t) const;
    bool isConstant() const { return points_.size() == 1; }
    double lastTime() const { return points_.back().t; }
    double lastValue() const { return points_.back().v; }

  private:
    struct Point {
        double t;
        double v;
    };
    std::vector<Point> points_;
    bool exponential_ = false;
};

}  // namespace synth
