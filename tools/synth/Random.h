#pragma once

#include <cstdint>

namespace synth {

/// Small seeded generator (splitmix64) so that noise, jitter and humanising are the same on
/// every build.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed ^ 0x6A09E667F3BCC908ull) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    /// Uniform in [-1, 1).
    double bipolar() { return uniform() * 2.0 - 1.0; }

  private:
    std::uint64_t state_;
};

}  // namespace synth
