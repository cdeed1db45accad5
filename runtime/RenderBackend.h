// The drawing side of a backend: textures, quads and text in design coordinates.
#pragma once

#include <string>

#include "runtime/Math.h"

namespace rt {

/// Drawing interface implemented by the SDL backend (window or off-screen software surface).
/// Coordinates are design pixels of the 1080 x 1920 canvas, origin at its centre, y up; the
/// backend maps them to its window or surface.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;

    /// Loads a PNG as a texture; returns its id, or -1 (and logs) when it cannot be read.
    virtual int loadTexture(const std::string& file, int& width, int& height) = 0;
    /// Frees a texture loadTexture made; loading its file again makes a new one.
    virtual void freeTexture(int /*texture*/) {}
    /// Starts decoding a PNG that loadTexture will soon be asked for, where the platform can do
    /// it beside the frame (a worker thread); loadTexture then only waits for what is left.
    virtual void prefetchTexture(const std::string& /*file*/) {}
    virtual void beginFrame() = 0;
    /// Draws `src` (pixels, y down) of texture `texture` onto the quad `corners` (bottom-left,
    /// bottom-right, top-right, top-left), modulated by `color`. Texture -1 fills with `color`.
    virtual void drawQuad(int texture, const Rect& src, const Vec2 corners[4], Color color) = 0;
    virtual void endFrame() = 0;
    /// The canvas's match: 0 fits the output's width, 1 its height; negative fits the whole
    /// canvas inside (the default).
    virtual void setCanvasMatch(float /*match*/) {}
    /// Writes the last finished frame as a PNG at canvas resolution.
    virtual bool saveScreenshot(const std::string& file) = 0;

    /// Font by file; -1 when it cannot be opened.
    virtual int loadFont(const std::string& file) = 0;
    /// Width in design pixels of one line of text at `px` design pixels.
    virtual float measureText(int font, float px, const std::string& utf8) = 0;
    /// A white texture of one line of text (cached by the backend); its design-pixel size is
    /// written to `size` and the pixel rectangle to draw to `src`.
    virtual int textTexture(int font, float px, const std::string& utf8, Rect& src, Vec2& size) = 0;
    /// Line height in design pixels.
    virtual float lineHeight(int font, float px) = 0;
};

}  // namespace rt
