#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace atlas {

/// An 8-bit RGBA picture (straight alpha, rows top to bottom), read from and written to PNG.
class PngImage {
  public:
    PngImage() = default;
    PngImage(int width, int height);

    /// Reads any PNG (palette, grey, 16-bit ...) converted to 8-bit RGBA; throws AtlasError
    /// naming the file when it is missing or not a readable PNG.
    static PngImage load(const std::string& file);
    /// Writes the picture; throws AtlasError naming the file on failure. The file appears
    /// complete or not at all (written beside it, then renamed).
    void save(const std::string& file) const;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Pixel as 0xAABBGGRR (bytes R, G, B, A in memory order).
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t rgba);
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    /// Start of row y: width() pixels of 4 bytes.
    uint8_t* row(int y) { return &bytes_[static_cast<size_t>(y) * width_ * 4]; }
    const uint8_t* row(int y) const { return &bytes_[static_cast<size_t>(y) * width_ * 4]; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> bytes_;
};

}  // namespace atlas
