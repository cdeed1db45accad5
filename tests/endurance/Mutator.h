// Damage for the endurance suite: seeded, so that every case can be made again from its number.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace game::endurance {

/// Makes damaged copies of asset files the way a careful tester would: cuts, bit flips, random
/// bytes, and damage that knows the file's form (JSON numbers at the edges of their range,
/// misspelt keys, values of another kind, deep nesting, paths that leave the folder; table
/// columns renamed or dropped, bad UTF-8, very long lines, numbers in odd forms; picture headers
/// that claim huge sizes, broken chunks).
class Mutator {
  public:
    enum class Form { Json, Tsv, Png, Wav };

    explicit Mutator(std::uint64_t seed) : rng_(seed) {}

    /// A damaged copy of `bytes`; `what` says which damage was done.
    std::string Damage(const std::string& bytes, Form form, std::string& what);
    /// The same, restricted to the bytes [from, to) (the rest is kept).
    std::string DamageWithin(const std::string& bytes, size_t from, size_t to, Form form,
                             std::string& what);

  private:
    size_t Pick(size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_);
    }
    std::string Generic(std::string s, std::string& what);
    std::string Json(std::string s, std::string& what);
    std::string Tsv(std::string s, std::string& what);
    std::string Png(std::string s, std::string& what);
    std::mt19937_64 rng_;
};

}  // namespace game::endurance
