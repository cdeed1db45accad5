// A hash set of numbers into a table kept elsewhere, for the prover's millions of entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace game::prove {

/// Numbers (0 and up) of entries held elsewhere, looked up by a hash the caller gives and an
/// equality it answers: 8 bytes a slot, with part of the hash kept so that a probe compares few
/// entries and the table grows without hashing them again.
class IdIndex {
  public:
    /// The number an entry with this hash that `same` accepts has, else -1.
    template <class Same>
    int32_t Find(uint64_t hash, Same same) const {
        if (slots_.empty()) return -1;
        const uint32_t h = Fold(hash);
        for (size_t i = h & Mask();; i = (i + 1) & Mask()) {
            const uint64_t s = slots_[i];
            if (s == 0) return -1;
            if (static_cast<uint32_t>(s >> 32) == h && same(Id(s))) return Id(s);
        }
    }

    /// The number of the entry `same` accepts, or `id` added for it: (number, added).
    template <class Same>
    std::pair<int32_t, bool> Insert(uint64_t hash, int32_t id, Same same) {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        const uint32_t h = Fold(hash);
        for (size_t i = h & Mask();; i = (i + 1) & Mask()) {
            const uint64_t s = slots_[i];
            if (s == 0) {
                slots_[i] = (static_cast<uint64_t>(h) << 32) | (static_cast<uint32_t>(id) + 1u);
                ++used_;
                return {id, true};
            }
            if (static_cast<uint32_t>(s >> 32) == h && same(Id(s))) return {Id(s), false};
        }
    }

    void Clear() {
        slots_.clear();
        slots_.shrink_to_fit();
        used_ = 0;
    }
    size_t size() const { return used_; }
    size_t bytes() const { return slots_.capacity() * sizeof(uint64_t); }

  private:
    static uint32_t Fold(uint64_t hash) {
        hash *= 0x9E3779B97F4A7C15ull;  // spreads hashes that differ only in their low bits
        return static_cast<uint32_t>(hash >> 32);
    }
    static int32_t Id(uint64_t slot) {
        return static_cast<int32_t>(static_cast<uint32_t>(slot) - 1u);
    }
    size_t Mask() const { return slots_.size() - 1; }
    void Grow() {
        std::vector<uint64_t> old = std::move(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, 0);
        for (uint64_t s : old) {
            if (s == 0) continue;
            size_t i = static_cast<uint32_t>(s >> 32) & Mask();
            while (slots_[i] != 0) i = (i + 1) & Mask();
            slots_[i] = s;
        }
    }

    std::vector<uint64_t> slots_;
    size_t used_ = 0;
};

}  // namespace game::prove
