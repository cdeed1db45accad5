/*
 * Gives every distinct save one number by comparing packed bytes, so equal saves share a copy.
 * Interning and lookup both pack into the same scratch buffers, hash the result and ask the index
 * for a byte-for-byte match; since even const lookups overwrite those buffers, calls on one store
 * must not overlap. Reading goes from number to block and offset, then decodes in place.
 */
#include "SaveStore.h"

#include <cstring>
#include <stdexcept>

#include "Varint.h"

namespace game::prove {

namespace {

// Small negative values stay small.
uint64_t Zig(int32_t v) {
    // The sign moves to the lowest bit: -1 becomes 1, 1 becomes 2, -3 becomes 5.
    return (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31);
}

uint64_t Hash(const uint8_t* p, size_t n) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

}  // namespace

void SaveStore::Pack(const Save& save, std::vector<uint8_t>& body, std::vector<uint8_t>& out) {
    body.clear();
    // Starting at -1 keeps every gap at least 1 and makes negative and repeated keys throw: keys 0
    // and 5 are stored as 1 and 5.
    int32_t key = -1;
    for (const auto& [k, v] : save) {
        if (k <= key) throw std::logic_error("a save packed out of key order");
        PutVarint(body, static_cast<uint64_t>(k - key));
        PutVarint(body, Zig(v));
        key = k;
    }
    out.clear();
    PutVarint(out, body.size());
    out.insert(out.end(), body.begin(), body.end());
}

// Needs the save already packed in scratch_; the hash only picks candidates, the bytes decide.
int32_t SaveStore::Known(uint64_t hash) const {
    const uint8_t* bytes = scratch_.data();
    const size_t n = scratch_.size();
    return index_.Find(hash, [&](int32_t id) {
        // The lengths first: a shorter save may end where its block does.
        const uint8_t* p = Bytes(id);
        const uint8_t* body = p;
        const uint64_t length = Varint(body);
        return static_cast<size_t>(body - p) + length == n && std::memcmp(p, bytes, n) == 0;
    });
}

int SaveStore::Lookup(const Save& save) const {
    Pack(save, body_, scratch_);
    return Known(Hash(scratch_.data(), scratch_.size()));
}

int SaveStore::Intern(const Save& save) {
    Pack(save, body_, scratch_);
    const uint8_t* bytes = scratch_.data();
    const size_t n = scratch_.size();
    const uint64_t h = Hash(bytes, n);
    const int32_t known = Known(h);
    if (known >= 0) return known;
    if (n > kBlock) throw std::length_error("a save larger than a block");
    // A save never straddles two blocks, so readers can follow one pointer; the old block's tail
    // stays unused.
    if (blocks_.empty() || used_ + n > kBlock) {
        // Not zeroed: a block's pages are taken as saves fill them.
        blocks_.push_back(std::make_unique_for_overwrite<uint8_t[]>(kBlock));
        used_ = 0;
    }
    const uint64_t block = blocks_.size() - 1;
    std::memcpy(blocks_.back().get() + used_, bytes, n);
    // used_ is below kBlock here, so the two parts cannot overlap: block 2, offset 5 gives
    // 33554437.
    at_.push_back((block << kBlockBits) | used_);
    used_ += n;
    const int id = static_cast<int>(at_.size()) - 1;
    index_.Insert(h, id, [](int32_t) { return false; });
    return id;
}

SaveStore::Save SaveStore::Get(int id) const {
    Save save;
    Get(id, save);
    return save;
}

void SaveStore::Get(int id, Save& out) const {
    out.clear();
    ForEach(id, [&out](int32_t k, int32_t v) { out.emplace_back(k, v); });
}

int32_t SaveStore::Find(int id, int32_t key) const {
    // Keys come in order: the walk stops at the key or past where it would be.
    int32_t found = kAbsent;
    Walk(id, [&](int32_t k, int32_t v) {
        if (k == key) found = v;
        return k < key;
    });
    return found;
}

size_t SaveStore::bytes() const {
    return blocks_.size() * kBlock + at_.capacity() * sizeof(uint64_t) + index_.bytes();
}

}  // namespace game::prove
