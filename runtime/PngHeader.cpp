/*
 * Checks the first 29 bytes of a PNG and extracts the image size without decoding any pixels.
 * check() reads those bytes from disk and passes them to checkBytes(), which tests signature,
 * chunk, size and format in that order and returns the first problem as text. Width and height are
 * written only when every test has passed.
 */
#include "runtime/PngHeader.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace rt {

namespace {
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, IHDR length and type, width, height, bit depth, colour type, three method bytes.
constexpr std::size_t kHeaderBytes = 8 + 8 + 13;

std::uint32_t bigEndian(const unsigned char* p) {
    // Each byte is widened before shifting, since a top byte of 0x80 or more would otherwise reach
    // the sign bit of int. Bytes 00 00 01 00 give 256.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// Bit depths the PNG standard allows for each colour type: palette images (3) stop at 8 bits, and
// the types with several channels (2, 4, 6) need 8 or 16.
bool validDepth(unsigned colourType, unsigned depth) {
    switch (colourType) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}
}  // namespace

std::optional<std::string> PngHeader::checkBytes(const unsigned char* data, std::size_t size,
                                                 int maxSide, int& width, int& height) {
    // The size test must come first: it guarantees that every fixed offset used below, up to
    // data[28], can be read.
    if (size < kHeaderBytes || std::memcmp(data, kSignature, 8) != 0)
        return std::string("is not a PNG file (no PNG signature)");
    if (bigEndian(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return std::string("is not a PNG file (no IHDR chunk first)");
    const std::uint32_t w = bigEndian(data + 16), h = bigEndian(data + 20);
    // Compared while still unsigned, so that a huge value such as 0x80000000 is refused here
    // instead of turning negative in the casts to int below.
    if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(maxSide) ||
        h > static_cast<std::uint32_t>(maxSide)) {
        return "claims " + std::to_string(w) + " x " + std::to_string(h) +
               " pixels (expected 1 to " + std::to_string(maxSide) + " a side)";
    }
    // Bytes 26 to 28 are the compression, filter and interlace methods; interlace alone may be 0
    // or 1.
    if (!validDepth(data[25], data[24]) || data[26] != 0 || data[27] != 0 || data[28] > 1)
        return std::string("has a PNG header of an unknown form");
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return std::nullopt;
}

std::optional<std::string> PngHeader::check(const std::string& file, int maxSide, int& width,
                                            int& height) {
    // With an error code passed in, the file system queries report failure through it and do not
    // throw.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return file +
               (std::filesystem::exists(file, ec) ? ": not a regular file" : ": file not found");
    std::ifstream in(file, std::ios::binary);
    if (!in) return file + ": cannot be read";
    unsigned char head[kHeaderBytes] = {};
    in.read(reinterpret_cast<char*>(head), kHeaderBytes);
    // A file shorter than the header is not an error of its own: gcount() gives the bytes really
    // read, and checkBytes() refuses them as having no signature.
    if (auto problem =
            checkBytes(head, static_cast<std::size_t>(in.gcount()), maxSide, width, height)) {
        return file + ": " + *problem;
    }
    return std::nullopt;
}

}  // namespace rt
