#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Sprite.h"

namespace rt {

class RenderBackend;

/// All sprites built from one folder of pictures ("Images/Item_Texture"): the packed pages and
/// the index written by the asset build (`<path>.atlas.json` beside `<path>.<n>.png`).
class SpriteAtlas {
  public:
    /// Reads the index; throws std::runtime_error naming the file when it is missing or bad.
    SpriteAtlas(std::string resourcePath, const std::string& indexFile);

    const std::string& path() const { return path_; }
    /// The sprite called `name` (a file extension, if given, is ignored); nullptr when absent.
    const Sprite* find(const std::string& name) const;
    /// Sprites in load order.
    const std::vector<const Sprite*>& ordered() const { return ordered_; }
    /// Texture of a page, created on first use by the render backend; -1 when none.
    int texture(int page, RenderBackend& backend) const;

  private:
    std::string path_;
    std::string dir_;
    std::vector<std::string> pageFiles_;
    mutable std::vector<int> textures_;
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::vector<const Sprite*> ordered_;
};

}  // namespace rt
