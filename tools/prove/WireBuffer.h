// Bytes a prover worker sends back over its pipe: whole numbers and strings, length-prefixed.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace game::prove {

/// Written by one process, read by another: every value is put and got in the same order.
/// A read past the end throws (a worker that died half-way through a message).
class WireBuffer {
  public:
    WireBuffer() = default;
    explicit WireBuffer(std::string bytes) : bytes_(std::move(bytes)) {}

    void PutInt(int64_t v) { bytes_.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void PutString(const std::string& s) {
        PutInt(static_cast<int64_t>(s.size()));
        bytes_ += s;
    }

    int64_t GetInt() {
        int64_t v = 0;
        Need(sizeof v);
        std::memcpy(&v, bytes_.data() + at_, sizeof v);
        at_ += sizeof v;
        return v;
    }
    int GetInt32() { return static_cast<int>(GetInt()); }
    std::string GetString() {
        const int64_t n = GetInt();
        if (n < 0) throw std::runtime_error("prove: a message with a negative length");
        Need(static_cast<size_t>(n));
        std::string s = bytes_.substr(at_, static_cast<size_t>(n));
        at_ += static_cast<size_t>(n);
        return s;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

    const std::string& bytes() const { return bytes_; }

  private:
    void Need(size_t n) const {
        if (bytes_.size() - at_ < n) throw std::runtime_error("prove: a message cut short");
    }
    std::string bytes_;
    size_t at_ = 0;
};

}  // namespace game::prove
