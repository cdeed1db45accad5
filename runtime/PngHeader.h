#pragma once

#include <optional>
#include <string>

namespace rt {

/// The fixed start of a PNG file (signature and IHDR chunk), read before a decoder is given the
/// file, so that a damaged or hostile header cannot make it allocate without bound.
class PngHeader {
  public:
    /// Reads `file`'s header; nullopt and its size in `width`, `height` when it is a PNG of at
    /// most `maxSide` pixels a side, else the reason, naming the file.
    static std::optional<std::string> check(const std::string& file, int maxSide, int& width,
                                            int& height);
    /// The same for the first bytes of a file already in memory (`size` of them at `data`).
    static std::optional<std::string> checkBytes(const unsigned char* data, std::size_t size,
                                                 int maxSide, int& width, int& height);
};

}  // namespace rt
