// Shared pieces of the SDL backend tests: reading pixels back from PNG files and writing
// small pictures and sounds to disk.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/backend/sdl/SdlPtrs.h"
#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::sdl::test {

using rt::test::TempDir;

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

/// True when every channel is within `tolerance` of the expected one.
inline bool near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

/// A PNG read back into memory as RGBA bytes.
class Picture {
  public:
    explicit Picture(const std::string& file) {
        SurfacePtr loaded(IMG_Load(file.c_str()));
        if (!loaded) return;
        surface_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    /// Wraps a surface of any format (converted to RGBA bytes).
    explicit Picture(SDL_Surface* surface) {
        if (surface) surface_.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    }
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    Rgb at(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        const std::uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2]};
    }
    /// The pixel under design point (x, y) on a 1080 x 1920 canvas.
    Rgb atDesign(float x, float y) const {
        return at(static_cast<int>(std::floor(x + 540)), static_cast<int>(std::floor(960 - y)));
    }

  private:
    SurfacePtr surface_;
};

/// Writes a `w` x `h` PNG whose rows are filled by `color(x, y)` (y down).
template <typename Fn>
bool writePng(const std::string& file, int w, int h, Fn color) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return false;
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            const Rgb c = color(x, y);
            row[x * 4 + 0] = static_cast<std::uint8_t>(c.r);
            row[x * 4 + 1] = static_cast<std::uint8_t>(c.g);
            row[x * 4 + 2] = static_cast<std::uint8_t>(c.b);
            row[x * 4 + 3] = 255;
        }
    }
    return IMG_SavePNG(s.get(), file.c_str()) == 0;
}

/// Writes a mono 16-bit 44100 Hz WAV of a quiet 440 Hz tone lasting `seconds`.
inline void writeWav(const std::string& file, double seconds) {
    const std::uint32_t rate = 44100;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> data(samples);
    for (std::uint32_t i = 0; i < samples; ++i)
        data[i] = static_cast<std::int16_t>(2000 * std::sin(2 * 3.14159265 * 440 * i / rate));
    const std::uint32_t bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);  // byte rate
    u16(2);         // block align
    u16(16);        // bits per sample
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(data.data()), bytes);
}

}  // namespace rt::sdl::test
