// Textured and filled quads on an SDL_Renderer, with the detours SDL's software renderer needs.
#pragma once

#include <SDL.h>

#include <vector>

#include "runtime/Math.h"

namespace rt::sdl {

/// Draws one quad (four output-pixel corners: bottom-left, bottom-right, top-right, top-left of
/// the picture) with a texture rectangle and a modulating colour.
///
/// On a GPU renderer every quad is two triangles through SDL_RenderGeometry. SDL 2.26's
/// software renderer gets textured quads differently, because its triangle path reads outside
/// the texture (and crashes) for triangles some 900 pixels across, and its shortcut for
/// screen-aligned rectangles ignores a turned or mirrored texture:
/// - a screen-aligned quad becomes SDL_RenderCopyExF with a quarter-turn angle and flips;
/// - any other quad is cut into a grid of cells at most 256 pixels across.
/// A filled quad (no texture) that is a screen-aligned rectangle is drawn as one, with
/// SDL_RenderFillRectF, on every renderer; a turned one takes SDL_RenderGeometry.
class SdlQuadDrawer {
  public:
    static constexpr float kMaxCell = 256;

    SdlQuadDrawer(SDL_Renderer* renderer, bool software)
        : renderer_(renderer), software_(software) {}

    /// `texture` may be nullptr (fill with `color`). `src` is in texture pixels (y down); an
    /// empty `src` means the whole texture.
    void draw(SDL_Texture* texture, int textureW, int textureH, const Rect& src,
              const SDL_FPoint corners[4], SDL_Color color);

  private:
    /// A screen-aligned rectangle's box; false when the quad is not one.
    static bool alignedBox(const SDL_FPoint corners[4], SDL_FRect& box);
    /// Screen-aligned quads on the software renderer; false when the quad is not one.
    bool copyAligned(SDL_Texture* texture, int textureW, int textureH, const Rect& src,
                     const SDL_FPoint corners[4], SDL_Color color);
    void grid(SDL_Texture* texture, const SDL_FPoint corners[4], const SDL_FPoint uv[4],
              SDL_Color color);

    SDL_Renderer* renderer_;
    bool software_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace rt::sdl
