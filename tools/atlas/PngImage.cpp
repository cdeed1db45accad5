/*
 * Holds a picture as one tightly packed byte buffer and moves it between memory and PNG files
 * through libpng's simplified API. Loading lets libpng convert to RGBA and decode straight into
 * the buffer, while saving goes through a temporary file. The buffer's length stays width * height
 * * 4, which the pixel and row accessors rely on, as they check no bounds.
 */
#include "tools/atlas/PngImage.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tools/atlas/AtlasError.h"

namespace atlas {

// The cast comes first so that the product is computed in size_t, not int. The zero fill makes a
// new picture fully transparent.
PngImage::PngImage(int width, int height)
    : width_(width), height_(height), bytes_(static_cast<size_t>(width) * height * 4, 0) {}

PngImage PngImage::load(const std::string& file) {
    // libpng's simplified API reports errors through the control struct instead of longjmp,
    // which keeps C++ objects on this stack safe.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        const std::string why = image.message;
        png_image_free(&image);
        throw AtlasError("cannot read PNG " + file + ": " + why);
    }
    image.format = PNG_FORMAT_RGBA;
    // With both sides at most 65535 they fit an int, and a row is at most 262140 bytes.
    if (image.width == 0 || image.height == 0 || image.width > 65535 || image.height > 65535) {
        png_image_free(&image);
        throw AtlasError("cannot read PNG " + file + ": unusable size " +
                         std::to_string(image.width) + " x " + std::to_string(image.height));
    }
    PngImage out(static_cast<int>(image.width), static_cast<int>(image.height));
    // A row stride of 0 means rows without gaps, the layout that row() and pixel() compute.
    if (!png_image_finish_read(&image, nullptr, out.bytes_.data(), 0, nullptr)) {
        const std::string why = image.message;
        png_image_free(&image);
        throw AtlasError("cannot read PNG " + file + ": " + why);
    }
    png_image_free(&image);
    return out;
}

void PngImage::save(const std::string& file) const {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    // The temporary file lies in the target's own directory, so the rename stays on one filesystem
    // and replaces an older picture in one step.
    const std::string tmp = file + ".tmp";
    if (!png_image_write_to_file(&image, tmp.c_str(), 0, bytes_.data(), 0, nullptr)) {
        const std::string why = image.message;
        png_image_free(&image);
        std::remove(tmp.c_str());
        throw AtlasError("cannot write PNG " + file + ": " + why);
    }
    png_image_free(&image);
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        std::remove(tmp.c_str());
        throw AtlasError("cannot write PNG " + file + ": " + ec.message());
    }
}

uint32_t PngImage::pixel(int x, int y) const {
    // Widening y first keeps the offset out of int arithmetic. The caller must pass x and y inside
    // the picture.
    const uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void PngImage::setPixel(int x, int y, uint32_t rgba) {
    uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = static_cast<uint8_t>(rgba);
    p[1] = static_cast<uint8_t>(rgba >> 8);
    p[2] = static_cast<uint8_t>(rgba >> 16);
    p[3] = static_cast<uint8_t>(rgba >> 24);
}

}  // namespace atlas
