// Variable-length numbers, as the prover packs its saves and play keys.
#pragma once

#include <cstdint>

namespace game::prove {

/// Appends `v` seven bits a byte, the low bits first, the high bit set on every byte but the
/// last: small numbers take one byte. `Bytes`: a std::string or a std::vector of bytes.
template <class Bytes>
void PutVarint(Bytes& out, uint64_t v) {
    using Byte = typename Bytes::value_type;
    while (v >= 0x80) {
        out.push_back(static_cast<Byte>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<Byte>(v));
}

}  // namespace game::prove
