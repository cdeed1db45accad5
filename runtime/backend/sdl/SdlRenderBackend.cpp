/*
 * Draws the game's frames with an SDL renderer, either into a window or into a surface in memory.
 * A frame runs beginFrame, any number of drawQuad calls, then endFrame, which adds the bars and
 * presents. Corners pass from design units through box_ to output pixels and on to quads_. Where
 * the renderer supports it, a window's frame is drawn into frame_ and then copied out, which keeps
 * it for saveScreenshot. handleResize keeps box_ and frame_ in step with the output size.
 */
#include "runtime/backend/sdl/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "runtime/backend/sdl/SdlCheck.h"
#include "runtime/backend/sdl/SdlPng.h"

namespace rt::sdl {

namespace {

constexpr SDL_Color kBarColor{0x05, 0x07, 0x0D, 0xFF};
// The off-screen surface, the frame texture and the screenshots share this format, so pixels are
// read back in the layout of the surface that receives them.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createWindowed(const std::string& title,
                                                                   int windowW, int windowH,
                                                                   std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        error = "cannot open a window: SDL video is not running (SdlContext with video = true)";
        return nullptr;
    }
    // `b` owns each part as it is made, so an early return releases what already exists.
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    // With ALLOW_HIGHDPI the output may have more pixels than the window has points;
    // windowToDesign makes up for the difference.
    b->window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      std::max(windowW, 1), std::max(windowH, 1),
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!b->window_) {
        error = sdlFailure("SDL_CreateWindow");
        return nullptr;
    }
    // An eighth of the design size, 135 x 240.
    SDL_SetWindowMinimumSize(b->window_.get(), Letterbox::kDesignW / 8, Letterbox::kDesignH / 8);

    b->renderer_.reset(SDL_CreateRenderer(b->window_.get(), -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // A missing accelerated renderer is only logged, since the game can still run on the software
    // one; only the second failure ends the creation.
    if (!b->renderer_) {
        std::cerr << "sdl: no accelerated renderer (" << SDL_GetError()
                  << "); drawing in software\n";
        b->renderer_.reset(SDL_CreateRenderer(b->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!b->renderer_) {
        error = sdlFailure("SDL_CreateRenderer");
        return nullptr;
    }
    SDL_RendererInfo info{};
    // Vsync is read back instead of assumed, because the renderer obtained may not offer it.
    // endFrame then uses pace in its place.
    if (MW_SDL_CHECK(SDL_GetRendererInfo(b->renderer_.get(), &info))) {
        b->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    if (!b->init(error)) return nullptr;
    // The first call measures the output and sets up box_ and frame_, so the backend can draw as
    // soon as it is returned.
    b->handleResize();
    return b;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createOffscreen(std::string& error, int width,
                                                                    int height) {
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                     kPixelFormat));
    if (!b->surface_) {
        error = sdlFailure("SDL_CreateRGBSurfaceWithFormat");
        return nullptr;
    }
    // The renderer paints straight into surface_, which must therefore outlive it; saveScreenshot
    // writes that same surface.
    b->renderer_.reset(SDL_CreateSoftwareRenderer(b->surface_.get()));
    if (!b->renderer_) {
        error = sdlFailure("SDL_CreateSoftwareRenderer");
        return nullptr;
    }
    if (!b->init(error)) return nullptr;
    // handleResize does nothing without a window, so the fixed size is fitted here.
    b->box_ = Letterbox::fit(b->surface_->w, b->surface_->h);
    return b;
}

SdlRenderBackend::~SdlRenderBackend() = default;

bool SdlRenderBackend::init(std::string& error) {
    // The draw blend mode governs fills, not textures, and lets translucent quads and the
    // unsafe-area tint mix with the picture.
    if (SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND) != 0) {
        error = sdlFailure("SDL_SetRenderDrawBlendMode");
        return false;
    }
    SDL_RendererInfo info{};
    // If the renderer cannot be queried it counts as not software, and quads_ uses plain
    // triangles.
    const bool software = MW_SDL_CHECK(SDL_GetRendererInfo(renderer_.get(), &info)) &&
                          (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    quads_ = std::make_unique<SdlQuadDrawer>(renderer_.get(), software);
    text_ = std::make_unique<SdlTextCache>(renderer_.get());
    return true;
}

void SdlRenderBackend::handleResize() {
    if (!window_) return;
    int w = 0, h = 0;
    if (!MW_SDL_CHECK(SDL_GetRendererOutputSize(renderer_.get(), &w, &h))) return;
    // An unchanged size keeps the existing texture and the finished frame in it.
    if (frame_ && w == box_.outW && h == box_.outH) return;
    // The current match is passed on, so a resize does not undo setCanvasMatch.
    box_ = Letterbox::fit(w, h, box_.match);
    // The texture may be the current render target, so it is unbound before it is destroyed. The
    // last picture goes with it, hence haveFrame_ is cleared.
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    frame_.reset();
    haveFrame_ = false;
    if (w <= 0 || h <= 0) return;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    if ((info.flags & SDL_RENDERER_TARGETTEXTURE) == 0) return;  // draw straight to the window
    frame_.reset(MW_SDL_CHECK(
        SDL_CreateTexture(renderer_.get(), kPixelFormat, SDL_TEXTUREACCESS_TARGET, w, h)));
    if (frame_) {
        // The frame replaces the window's contents one pixel for one pixel, so it needs neither
        // blending nor smoothing.
        SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(frame_.get(), SDL_ScaleModeNearest);
    }
}

Vec2 SdlRenderBackend::windowToDesign(int x, int y) const {
    Vec2 out{static_cast<float>(x), static_cast<float>(y)};
    if (window_) {
        // Window points differ from output pixels on high-density screens.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_.get(), &ww, &wh);
        // A window 540 points wide with 1080 output pixels turns x = 270 into 540. The check
        // avoids a division by zero.
        if (ww > 0 && wh > 0) {
            out.x = out.x * static_cast<float>(box_.outW) / static_cast<float>(ww);
            out.y = out.y * static_cast<float>(box_.outH) / static_cast<float>(wh);
        }
    }
    return box_.toDesign(out);
}

int SdlRenderBackend::loadTexture(const std::string& file, int& width, int& height) {
    // Loading a file again returns the same id, so one freeTexture call ends it for everyone who
    // holds that id.
    if (auto it = textureByFile_.find(file); it != textureByFile_.end()) {
        const Texture& t = textures_.at(it->second);
        width = t.width;
        height = t.height;
        return it->second;
    }
    std::string error;
    SurfacePtr surface;
    if (auto pending = decoding_.find(file); pending != decoding_.end()) {
        // A future can be read only once, so its entry is erased right after. A failed decode
        // leaves nothing behind, and the next loadTexture reads the file afresh.
        auto decoded = pending->second.get();  // waits only for what the worker has left
        decoding_.erase(pending);
        surface = std::move(decoded.first);
        error = std::move(decoded.second);
    } else {
        surface = loadPng(file, error);
    }
    if (!surface) {
        std::cerr << "sdl: " << error << "\n";
        return -1;
    }
    // SDL copies the pixels into the texture; the surface is freed when the function returns.
    TexturePtr texture(MW_SDL_CHECK(SDL_CreateTextureFromSurface(renderer_.get(), surface.get())));
    if (!texture) return -1;
    MW_SDL_CHECK(SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND));
    MW_SDL_CHECK(SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear));
    // Ids count upwards and are not handed out again after freeTexture, so an old id cannot come
    // to mean another picture.
    const int id = nextTexture_++;
    width = surface->w;
    height = surface->h;
    textures_[id] = Texture{std::move(texture), width, height};
    textureByFile_[file] = id;
    return id;
}

void SdlRenderBackend::prefetchTexture(const std::string& file) {
    // A file already loaded or under way is left alone; replacing a running std::async future
    // would block until it finished.
    if (textureByFile_.count(file) || decoding_.count(file)) return;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A web build without threads decodes when loadTexture asks, as before.
    constexpr auto policy = std::launch::deferred;
#else
    // The policy is explicit because the default one lets the library put the work off until
    // get().
    constexpr auto policy = std::launch::async;
#endif
    // Decoding touches only libpng and a new surface of its own; the texture is made on this
    // thread, in loadTexture.
    decoding_[file] = std::async(policy, [file] {
        // `file` is captured by value, since the caller's string may be gone before the worker
        // runs. An error travels with the result and is logged once loadTexture collects it.
        std::string error;
        SurfacePtr surface = loadPng(file, error);
        return std::make_pair(std::move(surface), std::move(error));
    });
}

void SdlRenderBackend::freeTexture(int id) {
    // Unknown and already freed ids end here, and so do text ids, which are not in textures_.
    if (textures_.erase(id) == 0) return;
    // The map runs from file to id, so the entry is found by searching. Left in place, it would
    // make loadTexture look up an id that textures_ no longer has.
    for (auto it = textureByFile_.begin(); it != textureByFile_.end(); ++it) {
        if (it->second == id) {
            textureByFile_.erase(it);
            break;
        }
    }
}

SDL_Texture* SdlRenderBackend::lookup(int id, int& width, int& height) const {
    // Ids from kFirstId upwards belong to the text cache and lower ones to textures_, so the two
    // ranges must not meet.
    if (id >= SdlTextCache::kFirstId) return text_->find(id, width, height);
    auto it = textures_.find(id);
    if (it == textures_.end()) return nullptr;
    width = it->second.width;
    height = it->second.height;
    return it->second.texture.get();
}

void SdlRenderBackend::beginFrame() {
    // The decision is made once per frame and obeyed by drawQuad and endFrame, so a window
    // minimized halfway through does not split a frame.
    skipFrame_ = box_.outW <= 0 || box_.outH <= 0 ||
                 (window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0);
    if (skipFrame_) return;
    if (frame_) MW_SDL_CHECK(SDL_SetRenderTarget(renderer_.get(), frame_.get()));
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    MW_SDL_CHECK(SDL_RenderClear(renderer_.get()));
}

void SdlRenderBackend::drawQuad(int texture, const Rect& src, const Vec2 corners[4], Color color) {
    if (skipFrame_) return;
    const SDL_Color c = toSdl(color);
    // Tested after rounding: an alpha of 0.001 becomes 0 and is skipped too.
    if (c.a == 0) return;
    SDL_Texture* tex = nullptr;
    int tw = 0, th = 0;
    // A negative id asks for a plain fill, while an unknown id from 0 upwards draws nothing.
    if (texture >= 0) {
        tex = lookup(texture, tw, th);
        if (!tex || tw <= 0 || th <= 0) return;
    }
    SDL_FPoint out[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = box_.toOutput(corners[i]);
        out[i] = {p.x, p.y};
    }
    quads_->draw(tex, tw, th, src, out, c);
}

void SdlRenderBackend::setCanvasMatch(float match) {
    if (match == box_.match) return;
    // The output size stays the same, so frame_ can be kept.
    box_ = Letterbox::fit(box_.outW, box_.outH, match);
}

void SdlRenderBackend::drawUnsafeArea() {
    const Rect& s = simulatedSafe_;
    if (s.w <= 0 || s.h <= 0) return;
    // Safe areas count from the bottom-left; SDL from the top-left.
    const int x0 = static_cast<int>(std::lround(s.x));
    const int x1 = static_cast<int>(std::lround(s.x + s.w));
    // With an output 1920 high and a safe area at y = 60, 1800 high, top is 1920 - 1860 = 60 and
    // bottom is 1920 - 60 = 1860.
    const int top = static_cast<int>(std::lround(static_cast<float>(box_.outH) - (s.y + s.h)));
    const int bottom = static_cast<int>(std::lround(static_cast<float>(box_.outH) - s.y));
    SDL_Rect r[4];
    int n = 0;
    if (top > 0) r[n++] = {0, 0, box_.outW, top};
    if (bottom < box_.outH) r[n++] = {0, bottom, box_.outW, box_.outH - bottom};
    // The side strips span only the height between top and bottom. The colour is translucent, so
    // overlapping corners would come out darker.
    if (x0 > 0) r[n++] = {0, top, x0, bottom - top};
    if (x1 < box_.outW) r[n++] = {x1, top, box_.outW - x1, bottom - top};
    if (n == 0) return;
    SDL_SetRenderDrawColor(renderer_.get(), 0xC7, 0x3E, 0x3E, 0x70);
    MW_SDL_CHECK(SDL_RenderFillRects(renderer_.get(), r, n));
}

void SdlRenderBackend::drawBars() {
    if (!box_.hasBars()) return;
    const Rect canvas = box_.canvasPixels();
    const int x = static_cast<int>(canvas.x), y = static_cast<int>(canvas.y);
    const int w = static_cast<int>(canvas.w), h = static_cast<int>(canvas.h);
    SDL_Rect bars[4];
    int n = 0;
    // Bars may overlap in the corners without a visible seam, because their colour is opaque.
    if (x > 0) bars[n++] = {0, 0, x, box_.outH};
    if (x + w < box_.outW) bars[n++] = {x + w, 0, box_.outW - x - w, box_.outH};
    if (y > 0) bars[n++] = {0, 0, box_.outW, y};
    if (y + h < box_.outH) bars[n++] = {0, y + h, box_.outW, box_.outH - y - h};
    if (n == 0) return;
    SDL_SetRenderDrawColor(renderer_.get(), kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
    MW_SDL_CHECK(SDL_RenderFillRects(renderer_.get(), bars, n));
}

void SdlRenderBackend::endFrame() {
    if (skipFrame_) {
        // Nothing is presented in a skipped frame, so vsync cannot slow the loop; pace keeps it
        // from spinning.
        if (window_) pace();
        return;
    }
    // Bars follow the quads to cover whatever reached beyond the canvas, and the tint follows the
    // bars so that it shows on them too.
    drawBars();
    drawUnsafeArea();
    if (window_) {
        if (frame_) {
            // The target goes back to the window before the copy; frame_ itself keeps the picture.
            MW_SDL_CHECK(SDL_SetRenderTarget(renderer_.get(), nullptr));
            MW_SDL_CHECK(SDL_RenderCopy(renderer_.get(), frame_.get(), nullptr, nullptr));
        }
        SDL_RenderPresent(renderer_.get());
        if (!vsync_) pace();
    } else {
        // SDL may hold draw commands in a batch; the flush carries them out, so surface_ contains
        // the frame.
        MW_SDL_CHECK(SDL_RenderFlush(renderer_.get()));
    }
    haveFrame_ = true;
}

void SdlRenderBackend::pace() {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 frame = freq / 60;
    const Uint64 now = SDL_GetPerformanceCounter();
    // The first call has no earlier time and does not wait. The comparison also keeps the unsigned
    // subtraction below from wrapping.
    if (lastPresent_ != 0 && now - lastPresent_ < frame) {
        // At 1,000,000 ticks a second a frame is 16,666 ticks; after 6,666 of them 10,000 remain,
        // a delay of 10 ms.
        SDL_Delay(static_cast<Uint32>((frame - (now - lastPresent_)) * 1000 / freq));
    }
    // The clock is read again so that the next interval starts after the delay.
    lastPresent_ = SDL_GetPerformanceCounter();
}

bool SdlRenderBackend::saveScreenshot(const std::string& file) {
    if (!haveFrame_) {
        std::cerr << "sdl: no finished frame to save as " << file << "\n";
        return false;
    }
    std::string error;
    // Off-screen pictures are written whole at the surface's own size, bars included.
    if (surface_) {
        if (savePng(surface_.get(), file, error)) return true;
        std::cerr << "sdl: " << error << "\n";
        return false;
    }

    // A canvas that fits whole is saved at canvas resolution; a matched one as the screen shows it.
    const Rect canvas =
        box_.hasBars() ? box_.canvasPixels()
                       : Rect{0, 0, static_cast<float>(box_.outW), static_cast<float>(box_.outH)};
    SDL_Rect r{static_cast<int>(canvas.x), static_cast<int>(canvas.y), static_cast<int>(canvas.w),
               static_cast<int>(canvas.h)};
    if (r.w <= 0 || r.h <= 0) return false;
    SurfacePtr shot(MW_SDL_CHECK(SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, kPixelFormat)));
    if (!shot) return false;
    // The finished frame stays in `frame_` after it was presented. Without render targets the
    // back buffer is read instead, which most drivers keep until the next frame.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_.get());
    if (frame_) SDL_SetRenderTarget(renderer_.get(), frame_.get());
    const bool read = MW_SDL_CHECK(
        SDL_RenderReadPixels(renderer_.get(), &r, kPixelFormat, shot->pixels, shot->pitch));
    // The earlier target is restored even when reading failed, so later drawing goes where it went
    // before.
    SDL_SetRenderTarget(renderer_.get(), previous);
    if (!read) return false;
    // A canvas with bars always ends up at design size: one of 540 x 960 pixels is stretched to
    // 1080 x 1920. SDL's linear stretch needs both surfaces in the same 32-bit format.
    if (box_.hasBars() && (r.w != Letterbox::kDesignW || r.h != Letterbox::kDesignH)) {
        SurfacePtr canvasShot(MW_SDL_CHECK(SDL_CreateRGBSurfaceWithFormat(
            0, Letterbox::kDesignW, Letterbox::kDesignH, 32, kPixelFormat)));
        if (!canvasShot ||
            !MW_SDL_CHECK(SDL_SoftStretchLinear(shot.get(), nullptr, canvasShot.get(), nullptr)))
            return false;
        shot = std::move(canvasShot);
    }
    if (savePng(shot.get(), file, error)) return true;
    std::cerr << "sdl: " << error << "\n";
    return false;
}

int SdlRenderBackend::loadFont(const std::string& file) {
    return text_->loadFont(file);
}

float SdlRenderBackend::measureText(int font, float px, const std::string& utf8) {
    // No scale is passed here or in lineHeight, unlike in textTexture, so layout does not follow
    // the window's size.
    return text_->measure(font, px, utf8);
}

int SdlRenderBackend::textTexture(int font, float px, const std::string& utf8, Rect& src,
                                  Vec2& size) {
    // box_.scale changes with a resize or a new canvas match, so the same text can be requested at
    // another scale later.
    return text_->texture(font, px, box_.scale, utf8, src, size);
}

float SdlRenderBackend::lineHeight(int font, float px) {
    return text_->lineHeight(font, px);
}

}  // namespace rt::sdl
