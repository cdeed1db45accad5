#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Json.h"
#include "runtime/Sprite.h"

namespace rt {

class RenderBackend;

/// All sprites built from one folder of pictures ("Images/Item_Texture"): the packed pages and
/// the index written by the asset build (`<path>.atlas.json` beside `<path>.<n>.png`).
class SpriteAtlas {
  public:
    /// Largest page the runtime decodes: what no packed page reaches, checked in the page's
    /// header before any pixel is decoded.
    static constexpr int kMaxPageSide = 8192;

    /// Takes the parsed index of file `indexFile`; throws LoadError naming the file, the place
    /// inside it and what was expected when it is not a sound index.
    SpriteAtlas(std::string resourcePath, const std::string& indexFile, const Json& index);

    const std::string& path() const { return path_; }
    /// The sprite called `name` (a file extension, if given, is ignored); nullptr when absent.
    const Sprite* find(const std::string& name) const;
    /// The pages holding the sprites only view `view` shows (a scene's name, "Room3", ...);
    /// empty when the atlas was not packed by view or the view has no sprites of its own.
    const std::vector<int>& pagesOf(const std::string& view) const;
    /// Number of pages.
    int pageCount() const { return static_cast<int>(pageFiles_.size()); }
    /// Sprites in load order.
    const std::vector<const Sprite*>& ordered() const { return ordered_; }
    /// Texture of a page, created on first use by the render backend; -1 when none (a page
    /// whose header is not a PNG of at most kMaxPageSide a side is refused and logged).
    int texture(int page, RenderBackend& backend) const;
    /// The same, noting that the page was drawn at tick `now` (the renderer's frame count).
    int texture(int page, RenderBackend& backend, long long now) const;

    /// A decoded page: its texture, its size in bytes once decoded (RGBA) and when it was
    /// last drawn.
    struct PageUse {
        int texture = -1;
        std::size_t bytes = 0;
        long long lastDrawn = 0;
    };
    /// True once the page has been decoded (or found unreadable).
    bool isDecoded(int page) const;
    /// Starts decoding the page beside the frame, if the backend can; the first draw from it
    /// then waits only for what is left.
    void prefetch(int page, RenderBackend& backend) const;
    /// Page `page` if it is decoded now; nullptr otherwise.
    const PageUse* decoded(int page) const;
    /// Frees a decoded page's texture; it is decoded again the next time it is drawn.
    void release(int page, RenderBackend& backend) const;

  private:
    /// Whether the page's file is still on its way (Resources::expectLater): it is then drawn
    /// as not there yet, and decoded on a later draw, neither reported nor remembered as bad.
    bool pageArriving(int page) const;

    std::string path_;
    std::string dir_;
    std::vector<std::string> pageFiles_;
    mutable std::vector<int> textures_;  ///< -2: not decoded yet, -1: cannot be
    mutable std::vector<PageUse> uses_;
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::vector<const Sprite*> ordered_;
    std::map<std::string, std::vector<int>> viewPages_;
};

}  // namespace rt
