// Fonts and rendered lines of text for the SDL render backend.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Math.h"
#include "runtime/backend/sdl/SdlPtrs.h"

namespace rt::sdl {

/// Opens font files with SDL_ttf (one TTF_Font per pixel size, opened on first use) and keeps
/// the textures of rendered lines in a least-recently-used cache.
///
/// Sizes are measured at the design size, so that line breaking does not depend on the window;
/// lines are rendered at design size x output scale, so that text stays sharp in a big window.
/// Text texture ids start at `kFirstId`, above the ids of loaded pictures.
class SdlTextCache {
  public:
    static constexpr int kFirstId = 1 << 30;

    /// `capacity` rendered lines are kept; `sizesPerFont` open sizes per font file.
    explicit SdlTextCache(SDL_Renderer* renderer, std::size_t capacity = 512,
                          std::size_t sizesPerFont = 32);
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    /// Font id for a file (the same id for the same file), or -1 when it cannot be opened.
    int loadFont(const std::string& file);
    /// Width of one line in design pixels at `px` design pixels.
    float measure(int font, float px, const std::string& utf8);
    /// Distance between two baselines in design pixels.
    float lineHeight(int font, float px);
    /// The white texture of one line rendered at `px * outputScale` pixels; -1 for an empty
    /// line, an unknown font or a failure. `src` is the texture's pixel rectangle and `size`
    /// the line's size in design pixels.
    int texture(int font, float px, float outputScale, const std::string& utf8, Rect& src,
                Vec2& size);
    /// A texture returned by `texture()` while it is still cached; nullptr otherwise.
    SDL_Texture* find(int id, int& width, int& height) const;

    std::size_t cachedLines() const { return lines_.size(); }

  private:
    struct Size {
        FontPtr font;
        std::uint64_t lastUse = 0;
    };
    struct Face {
        std::string file;
        std::map<int, Size> sizes;
    };
    struct Line {
        std::string key;
        int id = -1;
        TexturePtr texture;
        int width = 0, height = 0;
        Vec2 size;
    };

    /// The face `font` opened at `pt` pixels; nullptr when the font is unknown or fails.
    TTF_Font* open(int font, int pt);

    SDL_Renderer* renderer_;
    std::size_t capacity_;
    std::size_t sizesPerFont_;
    std::vector<Face> faces_;
    std::uint64_t useCounter_ = 0;
    std::list<Line> lines_;  ///< most recently used first
    std::unordered_map<std::string, std::list<Line>::iterator> byKey_;
    std::unordered_map<int, std::list<Line>::iterator> byId_;
    int nextId_ = kFirstId;
};

}  // namespace rt::sdl
