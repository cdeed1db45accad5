/*
 * Reads PNG files into SDL surfaces and writes surfaces back, passing libpng's errors out as text.
 * Reading uses libpng's simplified API, writing its classic one, where an error jumps from onError
 * back into writeRows. savePng therefore prepares everything that has a destructor, calls
 * writeRows with plain pointers, and then closes and renames the temporary file itself.
 */
#include "runtime/backend/sdl/SdlPng.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace rt::sdl {

SurfacePtr loadPng(const std::string& file, std::string& error) {
    // libpng's simplified API reports errors in the control struct instead of longjmp.
    png_image image;
    // The simplified API needs a zeroed struct with its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = "cannot read PNG " + file + ": " + image.message;
        png_image_free(&image);
        return nullptr;
    }
    // The header has been read by now; setting the format here makes libpng convert palette, grey
    // or 16-bit pictures to four 8-bit channels in the final read.
    image.format = PNG_FORMAT_RGBA;
    // The limit keeps sizes within int: 16384 x 16384 x 4 bytes is 2^30. It is checked before any
    // pixel memory is requested.
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        error = "cannot read PNG " + file + ": unusable size";
        png_image_free(&image);
        return nullptr;
    }
    // RGBA32 names the byte order R, G, B, A on either endianness, which is how PNG_FORMAT_RGBA
    // lays out its bytes.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                      static_cast<int>(image.height), 32,
                                                      SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        error = std::string("SDL_CreateRGBSurfaceWithFormat: ") + SDL_GetError();
        png_image_free(&image);
        return nullptr;
    }
    // The stride counts components, which are single bytes here, so SDL's pitch fits as it is.
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        error = "cannot read PNG " + file + ": " + image.message;
        png_image_free(&image);
        return nullptr;
    }
    png_image_free(&image);
    return surface;
}

namespace {

// A plain array, because onError fills it just before a longjmp; longer messages are cut to 255
// characters.
struct WriteFailure {
    char message[256] = {};
};

void onError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<WriteFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    // libpng requires an error handler not to return, so control goes to the setjmp in writeRows.
    png_longjmp(png, 1);
}

// Without a handler of its own libpng would print warnings to stderr.
void onWarning(png_structp, png_const_charp) {}

/// The libpng part, kept free of C++ objects because libpng leaves by longjmp on an error.
bool writeRows(FILE* out, png_uint_32 width, png_uint_32 height, png_bytep* rows,
               WriteFailure& failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 at first and 1 after onError, so every later failure lands in this branch.
    // png and info are not changed after the setjmp, so they still hold their values here.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_compression_level(png, 1);
    // The Sub filter stores each byte minus the same channel of the pixel to its left: a flat row
    // 10 20 30 10 20 30 becomes 10 20 30 0 0 0, which compresses well even at level 1.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool savePng(SDL_Surface* surface, const std::string& file, std::string& error) {
    if (!surface) {
        error = "no picture to write as " + file;
        return false;
    }
    SurfacePtr rgb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0));
    if (!rgb) {
        error = std::string("SDL_ConvertSurfaceFormat: ") + SDL_GetError();
        return false;
    }
    // Rows are addressed by pitch, which can exceed 3 bytes times the width. The pointers lead
    // into `rgb`, which must outlive writeRows.
    std::vector<png_bytep> rows(static_cast<size_t>(rgb->h));
    for (int y = 0; y < rgb->h; ++y)
        rows[static_cast<size_t>(y)] = static_cast<png_bytep>(rgb->pixels) + y * rgb->pitch;
    // The temporary file sits beside the target, so the rename stays within one folder.
    const std::string tmp = file + ".tmp";
    FILE* out = std::fopen(tmp.c_str(), "wb");
    if (!out) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    WriteFailure failure;
    const bool written = writeRows(out, static_cast<png_uint_32>(rgb->w),
                                   static_cast<png_uint_32>(rgb->h), rows.data(), failure);
    // Buffered data may reach the disk only at fclose, so its result counts as part of the write.
    const bool closed = std::fclose(out) == 0;
    // The rename runs only after a good write and close, so errno is used only when the rename
    // failed.
    if (!written || !closed || std::rename(tmp.c_str(), file.c_str()) != 0) {
        error = "cannot write " + file + ": " +
                (written ? std::string(closed ? std::strerror(errno) : "the disk refused it")
                         : std::string(failure.message));
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace rt::sdl
