/*
 * Chooses, for each quad, the SDL call that can draw it and feeds that call its corners, texture
 * coordinates and colour. Axis-aligned fills become rectangles; textured quads on a software
 * renderer try copyAligned first and fall back to grid; the rest goes out as two triangles. Both
 * alignment tests derive the picture's two edge vectors from the corners and classify them with
 * axisOf. The vertex and index buffers are members that grid refills on each call, so one drawer
 * serves one call at a time.
 */
#include "runtime/backend/sdl/SdlQuadDrawer.h"

#include <algorithm>
#include <cmath>

#include "runtime/backend/sdl/SdlCheck.h"

namespace rt::sdl {

namespace {

/// Corners closer than this to a screen axis count as on it (output pixels).
constexpr float kAlignEps = 0.01f;

SDL_FPoint sub(SDL_FPoint a, SDL_FPoint b) {
    return {a.x - b.x, a.y - b.y};
}
SDL_FPoint lerp(SDL_FPoint a, SDL_FPoint b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
float length(SDL_FPoint d) {
    return std::sqrt(d.x * d.x + d.y * d.y);
}

/// The screen axis a vector runs along: 0 = +x, 1 = +y (down), 2 = -x, 3 = -y; -1 for none.
int axisOf(SDL_FPoint d) {
    // One component must be within kAlignEps and the other beyond it: (100, 0.005) gives 0 and
    // (0.005, -40) gives 3. A slanted vector and one of almost no length both fall through to -1.
    if (std::fabs(d.y) <= kAlignEps && std::fabs(d.x) > kAlignEps) return d.x > 0 ? 0 : 2;
    if (std::fabs(d.x) <= kAlignEps && std::fabs(d.y) > kAlignEps) return d.y > 0 ? 1 : 3;
    return -1;
}

/// How SDL_RenderCopyEx (flip first, then turn clockwise) lays the texture's x axis (u) and
/// y axis (v) along the screen axes.
struct Orientation {
    // u and v use axisOf's numbers, so a row can be compared directly with the quad's edges.
    int u, v;
    double angle;
    SDL_RendererFlip flip;
};
// Two perpendicular axes can be paired in eight ways, and each has its row. For {1, 2, 90}, a
// clockwise quarter turn takes the texture's right to screen down (1) and its down to screen left
// (2).
constexpr Orientation kOrientations[] = {
    {0, 1, 0, SDL_FLIP_NONE},      {2, 1, 0, SDL_FLIP_HORIZONTAL},  {0, 3, 0, SDL_FLIP_VERTICAL},
    {2, 3, 180, SDL_FLIP_NONE},    {1, 2, 90, SDL_FLIP_NONE},       {3, 0, 270, SDL_FLIP_NONE},
    {1, 0, 90, SDL_FLIP_VERTICAL}, {3, 2, 90, SDL_FLIP_HORIZONTAL},
};

}  // namespace

void SdlQuadDrawer::draw(SDL_Texture* texture, int textureW, int textureH, const Rect& src,
                         const SDL_FPoint corners[4], SDL_Color color) {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // left, top, right, bottom of the source
    // Without a texture or with an empty source the coordinates stay 0 to 1, the whole picture.
    // Otherwise pixels become fractions: x 100, width 50 in a texture 200 wide gives u 0.5 to
    // 0.75.
    if (texture && src.w > 0 && src.h > 0 && textureW > 0 && textureH > 0) {
        u0 = src.x / static_cast<float>(textureW);
        u1 = (src.x + src.w) / static_cast<float>(textureW);
        v0 = src.y / static_cast<float>(textureH);
        v1 = (src.y + src.h) / static_cast<float>(textureH);
    }
    // Corners come bottom-left, bottom-right, top-right, top-left; the source is y down.
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};

    SDL_FRect box;
    if (!texture && alignedBox(corners, box)) {
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        MW_SDL_CHECK(SDL_RenderFillRectF(renderer_, &box));
        return;
    }
    // copyAligned draws nothing when it returns false, so grid never paints over a first attempt.
    if (texture && software_) {
        if (!copyAligned(texture, textureW, textureH, src, corners, color))
            grid(texture, corners, uv, color);
        return;
    }
    SDL_Vertex v[4];
    // Both triangles share the diagonal from bottom-left to top-right, and each vertex carries the
    // colour that SDL multiplies with the texture.
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{corners[i], color, uv[i]};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    MW_SDL_CHECK(SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6));
}

bool SdlQuadDrawer::alignedBox(const SDL_FPoint corners[4], SDL_FRect& box) {
    // u runs along the bottom edge and v down the left one. In a parallelogram the top-right
    // corner equals corners[1] minus v; any other shape is turned away here.
    const SDL_FPoint u = sub(corners[1], corners[0]);
    const SDL_FPoint v = sub(corners[0], corners[3]);
    const SDL_FPoint fourth = sub(corners[1], v);
    if (std::fabs(fourth.x - corners[2].x) > kAlignEps ||
        std::fabs(fourth.y - corners[2].y) > kAlignEps)
        return false;
    const int ua = axisOf(u), va = axisOf(v);
    // Axes of equal parity are parallel, as 0 and 2 are, and such a quad has no area.
    if (ua < 0 || va < 0 || ua % 2 == va % 2) return false;
    // A mirrored or turned quad brings its corners in another screen order, so the box comes from
    // the extremes and its width and height cannot be negative.
    const float x0 = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float x1 = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float y0 = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    const float y1 = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    box = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

bool SdlQuadDrawer::copyAligned(SDL_Texture* texture, int textureW, int textureH, const Rect& src,
                                const SDL_FPoint corners[4], SDL_Color color) {
    const SDL_FPoint u = sub(corners[1], corners[0]);  // along the picture's x
    const SDL_FPoint v = sub(corners[0], corners[3]);  // down the picture
    const SDL_FPoint fourth = sub(corners[1], v);
    if (std::fabs(fourth.x - corners[2].x) > kAlignEps ||
        std::fabs(fourth.y - corners[2].y) > kAlignEps)
        return false;
    const int ua = axisOf(u), va = axisOf(v);
    const Orientation* o = nullptr;
    for (const Orientation& candidate : kOrientations) {
        if (candidate.u == ua && candidate.v == va) o = &candidate;
    }
    // An edge off the axes has the value -1, which no row contains, so slanted quads are left to
    // grid.
    if (!o) return false;

    // The rectangle has the picture's size before turning, centred on the quad, and SDL turns it
    // about its centre. A picture 300 x 100 turned by 90 degrees thus covers an area 100 wide and
    // 300 tall.
    const float w = length(u), h = length(v);
    const SDL_FPoint centre = lerp(corners[0], corners[2], 0.5f);
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    // The source must be whole pixels for this call, so fractions are rounded: 10.6 becomes 11.
    SDL_Rect s{0, 0, textureW, textureH};
    if (src.w > 0 && src.h > 0) {
        s = {static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
             static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
    }
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    MW_SDL_CHECK(SDL_RenderCopyExF(renderer_, texture, &s, &dst, o->angle, nullptr, o->flip));
    // Modulation is stored in the texture and outlasts the copy; white and full alpha are restored
    // so that this quad's tint does not leak into later draws.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void SdlQuadDrawer::grid(SDL_Texture* texture, const SDL_FPoint corners[4], const SDL_FPoint uv[4],
                         SDL_Color color) {
    // Opposite sides may differ in length, so the longer one sets the cell count. A quad 900 x 300
    // gets ceil(900 / 256) = 4 columns and ceil(300 / 256) = 2 rows.
    const float across =
        std::max(length(sub(corners[1], corners[0])), length(sub(corners[2], corners[3])));
    const float down =
        std::max(length(sub(corners[0], corners[3])), length(sub(corners[1], corners[2])));
    const int nx = std::clamp(static_cast<int>(std::ceil(across / kMaxCell)), 1, 64);
    const int ny = std::clamp(static_cast<int>(std::ceil(down / kMaxCell)), 1, 64);

    // clear keeps the vectors' capacity, so later grids can reuse the memory.
    vertices_.clear();
    for (int j = 0; j <= ny; ++j) {
        // Rows go from top to bottom, so t blends from the top corners (3 and 2) to the bottom
        // ones (0 and 1), for positions and texture coordinates alike.
        const float t = static_cast<float>(j) / static_cast<float>(ny);  // 0 at the top
        const SDL_FPoint left = lerp(corners[3], corners[0], t),
                         right = lerp(corners[2], corners[1], t);
        const SDL_FPoint uvLeft = lerp(uv[3], uv[0], t), uvRight = lerp(uv[2], uv[1], t);
        for (int i = 0; i <= nx; ++i) {
            const float s = static_cast<float>(i) / static_cast<float>(nx);
            vertices_.push_back(SDL_Vertex{lerp(left, right, s), color, lerp(uvLeft, uvRight, s)});
        }
    }
    indices_.clear();
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            // A row holds nx + 1 vertices. With nx = 4, the cell at j = 1, i = 2 has a = 7, b = 8
            // and, one row down, d = 12, e = 13.
            const int a = j * (nx + 1) + i, b = a + 1, d = a + nx + 1, e = d + 1;
            indices_.insert(indices_.end(), {a, b, e, a, e, d});
        }
    }
    MW_SDL_CHECK(SDL_RenderGeometry(renderer_, texture, vertices_.data(),
                                    static_cast<int>(vertices_.size()), indices_.data(),
                                    static_cast<int>(indices_.size())));
}

}  // namespace rt::sdl
