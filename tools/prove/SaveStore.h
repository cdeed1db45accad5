// The saves the prover has seen, each kept once, packed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "IdIndex.h"

namespace game::prove {

/// Saves as (key number, value) sorted by key number, each kept once and numbered. A search
/// keeps millions: each is packed into a few bytes a key (the key's distance from the one
/// before and the value, as variable-length numbers) in large blocks that are never moved.
class SaveStore {
  public:
    using Save = std::vector<std::pair<int32_t, int32_t>>;
    /// What `Find` gives for a key the save does not hold.
    static constexpr int32_t kAbsent = INT32_MIN;

    /// The number of `save` (sorted by key number), kept if it is new.
    int Intern(const Save& save);
    /// The number of `save` if it is kept, else -1.
    int Lookup(const Save& save) const;
    Save Get(int id) const;
    /// The same into `out`, whose room is kept for the next.
    void Get(int id, Save& out) const;
    /// The value `key` has in save `id`, or kAbsent.
    int32_t Find(int id, int32_t key) const;
    /// Calls `visit(key, value)` for each key of save `id` in order, without unpacking it.
    template <class Visit>
    void ForEach(int id, Visit visit) const {
        Walk(id, [&visit](int32_t k, int32_t v) {
            visit(k, v);
            return true;
        });
    }
    /// Walks saves `a` and `b` side by side, without unpacking them: `visit(key, inA, inB)`
    /// for each key either holds, in order (0 for a key one of them does not hold), while it
    /// answers true. False when a visit stopped the walk.
    template <class Visit>
    bool Zip(int a, int b, Visit visit) const {
        Reader x(Bytes(a)), y(Bytes(b));
        while (!x.done() || !y.done()) {
            bool go;
            if (y.done() || (!x.done() && x.key < y.key)) {
                go = visit(x.key, x.value, 0);
                x.Next();
            } else if (x.done() || y.key < x.key) {
                go = visit(y.key, 0, y.value);
                y.Next();
            } else {
                go = visit(x.key, x.value, y.value);
                x.Next();
                y.Next();
            }
            if (!go) return false;
        }
        return true;
    }
    size_t size() const { return at_.size(); }
    /// Memory held (blocks, numbers and index), in bytes.
    size_t bytes() const;

  private:
    /// Calls `visit(key, value)` for the keys of save `id` in order while it answers true.
    template <class Visit>
    void Walk(int id, Visit visit) const {
        const uint8_t* p = Bytes(id);
        const uint64_t n = Varint(p);
        const uint8_t* end = p + n;
        int32_t key = -1;
        while (p < end) {
            key += static_cast<int32_t>(Varint(p));
            if (!visit(key, Unzig(Varint(p)))) return;
        }
    }
    /// One save's keys, a key at a time.
    struct Reader {
        const uint8_t* p;
        const uint8_t* end;
        int32_t key = -1, value = 0;
        bool over = false;
        explicit Reader(const uint8_t* at) : p(at) {
            const uint64_t n = Varint(p);
            end = p + n;
            Next();
        }
        bool done() const { return over; }
        void Next() {
            if (p >= end) {
                over = true;
                return;
            }
            key += static_cast<int32_t>(Varint(p));
            value = Unzig(Varint(p));
        }
    };
    static uint64_t Varint(const uint8_t*& p) {
        uint64_t v = 0;
        for (int shift = 0;; shift += 7) {
            const uint8_t b = *p++;
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
    }
    static int32_t Unzig(uint64_t v) {
        return static_cast<int32_t>(static_cast<uint32_t>(v >> 1) ^ -static_cast<uint32_t>(v & 1));
    }
    const uint8_t* Bytes(int id) const {
        const uint64_t at = at_[static_cast<size_t>(id)];
        return blocks_[static_cast<size_t>(at >> kBlockBits)].get() + (at & (kBlock - 1));
    }
    /// The packed form of `save` into `out`, with its length first (`body`: room for the rest
    /// while the length is not known).
    static void Pack(const Save& save, std::vector<uint8_t>& body, std::vector<uint8_t>& out);
    /// The number of the save packed in `scratch_` (with hash `hash`), else -1.
    int32_t Known(uint64_t hash) const;

    static constexpr int kBlockBits = 24;
    static constexpr uint64_t kBlock = uint64_t{1} << kBlockBits;
    std::vector<std::unique_ptr<uint8_t[]>> blocks_;
    uint64_t used_ = 0;         ///< bytes used of the last block
    std::vector<uint64_t> at_;  ///< by number: block and offset
    IdIndex index_;
    mutable std::vector<uint8_t> body_, scratch_;
};

}  // namespace game::prove
