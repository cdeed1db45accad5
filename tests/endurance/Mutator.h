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
/// that claim huge sizes, broken chunks; saves cut short, sealed again after the damage so that
/// it gets past the checksum, values out of range, huge files; driver scripts with lines
/// dropped, repeated or swapped, arguments in odd forms, commands misspelt).
class Mutator {
  public:
    enum class Form { Json, Tsv, Png, Wav, Save, Script };

    explicit Mutator(std::uint64_t seed) : rng_(seed) {}

    /// A damaged copy of `bytes`; `what` says which damage was done.
    std::string Damage(const std::string& bytes, Form form, std::string& what);
    /// The same, restricted to the bytes [from, to) (the rest is kept).
    std::string DamageWithin(const std::string& bytes, size_t from, size_t to, Form form,
                             std::string& what);
    /// After a damage of a save: when not 0, the file is to be extended to this many bytes
    /// with a hole (a huge file that costs no disk).
    std::uint64_t SparseSize() const { return sparseSize_; }

    /// `text` with its end line made again as the save's writer makes it (the entry count and
    /// the checksum of everything before it); `uniqueKeys` counts repeated keys once, as the
    /// reader does, otherwise every line counts.
    static std::string Seal(const std::string& text, bool uniqueKeys);

  private:
    size_t Pick(size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_);
    }
    std::string Generic(std::string s, std::string& what);
    std::string Json(std::string s, std::string& what);
    std::string Tsv(std::string s, std::string& what);
    std::string Png(std::string s, std::string& what);
    std::string Save(std::string s, std::string& what);
    std::string Script(std::string s, std::string& what);
    std::mt19937_64 rng_;
    std::uint64_t sparseSize_ = 0;
};

}  // namespace game::endurance
