// Drawing with SDL_Renderer: a window (GPU, or software as a fallback) or an off-screen surface.
#pragma once

#include <SDL.h>

#include <future>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "runtime/RenderBackend.h"
#include "runtime/backend/sdl/Letterbox.h"
#include "runtime/backend/sdl/SdlPtrs.h"
#include "runtime/backend/sdl/SdlQuadDrawer.h"
#include "runtime/backend/sdl/SdlTextCache.h"

namespace rt::sdl {

/// The render backend on SDL_Renderer. The 1080 x 1920 design canvas is scaled uniformly to the
/// output and centred; the rest of the output is filled with letterbox bars (#05070D), which
/// are drawn last so that nothing spills onto them.
///
/// Two kinds:
/// - `createWindowed`: a resizable window with an accelerated, vsynced renderer (software
///   when there is none). The frame is drawn into a texture the size of the window and copied
///   to the screen in `endFrame`, so that `saveScreenshot` can read the last finished frame
///   back at any time. Call `handleResize()` when the window's size changes (SdlEventPump does).
/// - `createOffscreen`: a 1080 x 1920 software surface, no window and no video subsystem
///   needed; used by headless runs for screenshots.
///
/// Quads go through SdlQuadDrawer (two triangles through SDL_RenderGeometry on a GPU) with
/// straight alpha (SDL_BLENDMODE_BLEND); text comes from SDL_ttf through SdlTextCache.
///
///   rt::sdl::SdlContext ctx(true, true);
///   std::string err;
///   auto render = rt::sdl::SdlRenderBackend::createWindowed("Midnight Ward", 540, 960, err);
///   if (!render) { std::cerr << err << "\n"; return 2; }
///   rt::Engine engine(cfg, audio, render.get(), services);  // engine.step() draws and presents
class SdlRenderBackend : public RenderBackend {
  public:
    /// Opens a resizable window of `windowW` x `windowH` points. Needs SdlContext with video.
    /// nullptr (and `error` set) when the window or its renderer cannot be made.
    static std::unique_ptr<SdlRenderBackend> createWindowed(const std::string& title, int windowW,
                                                            int windowH, std::string& error);
    /// A software screen in memory, 1080 x 1920 unless a (simulated) screen size is given;
    /// nullptr (and `error` set) on failure.
    static std::unique_ptr<SdlRenderBackend> createOffscreen(std::string& error, int width = 1080,
                                                             int height = 1920);

    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    int loadTexture(const std::string& file, int& width, int& height) override;
    void freeTexture(int texture) override;
    void prefetchTexture(const std::string& file) override;
    void beginFrame() override;
    void drawQuad(int texture, const Rect& src, const Vec2 corners[4], Color color) override;
    /// Draws the bars and presents (window) or finishes the drawing (off-screen).
    void endFrame() override;
    bool saveScreenshot(const std::string& file) override;
    void setCanvasMatch(float match) override;
    /// Shades everything outside `safe` (output pixels, origin bottom-left) at the end of each
    /// frame, as a simulated device's notch and bars would cover it. An empty rectangle: none.
    void setSimulatedSafeArea(const Rect& safe) { simulatedSafe_ = safe; }

    int loadFont(const std::string& file) override;
    float measureText(int font, float px, const std::string& utf8) override;
    int textTexture(int font, float px, const std::string& utf8, Rect& src, Vec2& size) override;
    float lineHeight(int font, float px) override;

    /// Window coordinates (points, origin top-left, as in SDL's mouse events) to design
    /// coordinates, through the letterbox. Points on the bars map outside the canvas.
    Vec2 windowToDesign(int x, int y) const;
    /// Re-reads the output size after the window changed size.
    void handleResize();

    /// The window; nullptr off-screen.
    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    /// Output size in pixels (1080 x 1920 off-screen).
    Vec2 outputSize() const {
        return {static_cast<float>(box_.outW), static_cast<float>(box_.outH)};
    }
    const Letterbox& letterbox() const { return box_; }
    /// Rendered lines of text held in the cache.
    std::size_t cachedTextLines() const { return text_ ? text_->cachedLines() : 0; }

  private:
    struct Texture {
        TexturePtr texture;
        int width = 0, height = 0;
    };

    SdlRenderBackend() = default;
    /// Common set-up once the renderer exists.
    bool init(std::string& error);
    SDL_Texture* lookup(int id, int& width, int& height) const;
    void drawBars();
    void drawUnsafeArea();
    /// Keeps a window without vsync (or a hidden one) from spinning faster than 60 frames/s.
    void pace();

    // Declared in the order they are made; destroyed in reverse (textures before renderer).
    WindowPtr window_;
    SurfacePtr surface_;
    RendererPtr renderer_;
    TexturePtr frame_;  ///< window: the frame being drawn, copied to the screen in endFrame
    std::unordered_map<int, Texture> textures_;
    std::map<std::string, int> textureByFile_;
    /// PNGs being decoded on worker threads, by file (the surface, or the error).
    std::map<std::string, std::future<std::pair<SurfacePtr, std::string>>> decoding_;
    std::unique_ptr<SdlTextCache> text_;
    std::unique_ptr<SdlQuadDrawer> quads_;
    int nextTexture_ = 1;
    Letterbox box_;
    Rect simulatedSafe_;
    bool vsync_ = false;
    bool skipFrame_ = false;  ///< nothing to draw on (a minimised window)
    bool haveFrame_ = false;  ///< a frame has been finished since the output was made
    Uint64 lastPresent_ = 0;
};

}  // namespace rt::sdl
