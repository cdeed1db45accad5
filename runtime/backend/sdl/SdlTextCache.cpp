/*
 * Turns requests for text into open SDL_ttf fonts and textures, and reuses both. Font ids are
 * indexes into the list of faces; measuring and rendering reach a font through `open`, which opens
 * a size on demand and makes room by closing the one used longest ago. Rendered lines sit in one
 * list ordered by use, with two maps of iterators into it, by key for `texture` and by id for
 * `find`, so the three containers must change together.
 */
#include "runtime/backend/sdl/SdlTextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "runtime/backend/sdl/SdlCheck.h"

namespace rt::sdl {

namespace {

/// Font sizes are whole pixels; a fractional design size is scaled from the nearest one.
int pointSize(float px) {
    // The lower bound of 1 matters because callers divide by the result: 0.3 rounds to 0 and is
    // raised to 1, while 30.4 gives 30.
    return std::max(1, static_cast<int>(std::lround(px)));
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::size_t capacity, std::size_t sizesPerFont)
    : renderer_(renderer),
      capacity_(std::max<std::size_t>(capacity, 1)),
      sizesPerFont_(std::max<std::size_t>(sizesPerFont, 1)) {}

int SdlTextCache::loadFont(const std::string& file) {
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i].file == file) return static_cast<int>(i);
    }
    // Opening one size proves the file usable before an id is given out; a failed file leaves no
    // face behind, so a later call tries it again.
    FontPtr probe(TTF_OpenFont(file.c_str(), 32));
    if (!probe) {
        reportSdlFailure("TTF_OpenFont(" + file + ")");
        return -1;
    }
    Face face;
    face.file = file;
    face.sizes[32] = Size{std::move(probe), ++useCounter_};
    faces_.push_back(std::move(face));
    return static_cast<int>(faces_.size() - 1);
}

TTF_Font* SdlTextCache::open(int font, int pt) {
    if (font < 0 || font >= static_cast<int>(faces_.size())) return nullptr;
    Face& face = faces_[static_cast<std::size_t>(font)];
    if (auto it = face.sizes.find(pt); it != face.sizes.end()) {
        it->second.lastUse = ++useCounter_;
        return it->second.font.get();
    }
    FontPtr opened(TTF_OpenFont(face.file.c_str(), pt));
    if (!opened) {
        reportSdlFailure("TTF_OpenFont(" + face.file + ")");
        return nullptr;
    }
    // A window being resized asks for a new render size every frame; keep only the recent ones.
    while (face.sizes.size() >= sizesPerFont_) {
        // Eviction runs before the insertion, so the size just opened cannot be its own victim. A
        // pointer returned earlier may be closed here: use it before calling `open` again for the
        // same face.
        auto oldest = std::min_element(face.sizes.begin(), face.sizes.end(), [](auto& a, auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        face.sizes.erase(oldest);
    }
    TTF_Font* raw = opened.get();
    face.sizes[pt] = Size{std::move(opened), ++useCounter_};
    return raw;
}

float SdlTextCache::measure(int font, float px, const std::string& utf8) {
    if (utf8.empty() || px <= 0) return 0;
    const int pt = pointSize(px);
    TTF_Font* f = open(font, pt);
    if (!f) return 0;
    int w = 0, h = 0;
    if (!MW_SDL_CHECK(TTF_SizeUTF8(f, utf8.c_str(), &w, &h))) return 0;
    // Undoes the rounding: at px 30.4 the font is opened at 30, and a measured width of 300
    // becomes 304.
    return static_cast<float>(w) * px / static_cast<float>(pt);
}

float SdlTextCache::lineHeight(int font, float px) {
    if (px <= 0) return 0;
    const int pt = pointSize(px);
    TTF_Font* f = open(font, pt);
    if (!f) return 0;
    return static_cast<float>(TTF_FontLineSkip(f)) * px / static_cast<float>(pt);
}

int SdlTextCache::texture(int font, float px, float outputScale, const std::string& utf8, Rect& src,
                          Vec2& size) {
    if (utf8.empty() || px <= 0) return -1;
    const int pt = pointSize(px * std::max(outputScale, 0.01f));
    std::string key = std::to_string(font) + '\x1f' + std::to_string(pt) + '\x1f' + utf8;
    if (auto it = byKey_.find(key); it != byKey_.end()) {
        // Splicing relinks the node without moving it, so the iterators held in both maps stay
        // valid.
        lines_.splice(lines_.begin(), lines_, it->second);
        const Line& line = lines_.front();
        src = {0, 0, static_cast<float>(line.width), static_cast<float>(line.height)};
        size = line.size;
        return line.id;
    }
    TTF_Font* f = open(font, pt);
    if (!f) return -1;
    SurfacePtr surface(
        MW_SDL_CHECK(TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255})));
    if (!surface) return -1;
    TexturePtr tex(MW_SDL_CHECK(SDL_CreateTextureFromSurface(renderer_, surface.get())));
    if (!tex) return -1;
    MW_SDL_CHECK(SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND));
    MW_SDL_CHECK(SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear));

    Line line;
    line.key = key;
    line.id = nextId_++;
    if (nextId_ == INT32_MAX) nextId_ = kFirstId;
    line.texture = std::move(tex);
    line.width = surface->w;
    line.height = surface->h;
    // With px 40 and an output scale of 0.5 the line is rendered at 20, so a texture 100 pixels
    // wide counts as 200 design pixels.
    const float toDesign = px / static_cast<float>(pt);
    line.size = {static_cast<float>(line.width) * toDesign,
                 static_cast<float>(line.height) * toDesign};
    lines_.push_front(std::move(line));
    byKey_[std::move(key)] = lines_.begin();
    byId_[lines_.front().id] = lines_.begin();

    // The map entries go first because their keys are read from the line being dropped. Capacity
    // is at least 1, so the line just added survives.
    while (lines_.size() > capacity_) {
        byKey_.erase(lines_.back().key);
        byId_.erase(lines_.back().id);
        lines_.pop_back();
    }
    const Line& made = lines_.front();
    src = {0, 0, static_cast<float>(made.width), static_cast<float>(made.height)};
    size = made.size;
    return made.id;
}

// A lookup here leaves the line's place in the use order as it was; only `texture` refreshes it.
SDL_Texture* SdlTextCache::find(int id, int& width, int& height) const {
    auto it = byId_.find(id);
    if (it == byId_.end()) return nullptr;
    width = it->second->width;
    height = it->second->height;
    return it->second->texture.get();
}

}  // namespace rt::sdl
