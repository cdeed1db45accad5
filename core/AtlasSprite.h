#pragma once

#include <map>
#include <memory>
#include <string>

#include "runtime/Sprite.h"

namespace rt {
class Log;
class Resources;
class SpriteAtlas;
}  // namespace rt

namespace game {

/// All sprites stored under one resource path, looked up by name.
///
/// Nothing is read when it is made: the atlas index is read the first time a sprite is asked
/// for, and its pages are decoded only when one of their sprites is drawn. An atlas that does
/// not exist (a room with no pictures yet) is therefore harmless until a view asks it for a
/// sprite; then the missing index is reported once, as an error.
class AtlasSprite {
  public:
    /// The atlas at `path` in `resources`; missing sprites are reported to `log`.
    AtlasSprite(std::string path, rt::Resources& resources, rt::Log& log);
    /// The same in the bound run (`DataSource`), for code without the run at hand; until a run
    /// is bound it has no sprites and tries again on the next request.
    explicit AtlasSprite(std::string path);
    /// The sprite `imgName`; nullptr with a debug message when there is none.
    const rt::Sprite* GetSprite(const std::string& imgName) const;
    /// Every sprite by name (reads the index if that has not happened yet).
    const std::map<std::string, const rt::Sprite*>& sprites() const;
    const std::string& path() const { return path_; }
    /// True once the index has been looked for (whether or not it was found).
    bool loaded() const { return loaded_; }

  private:
    void LoadSprite() const;
    rt::Resources* resources() const;
    rt::Log* log() const;
    std::string path_;
    rt::Resources* resources_ = nullptr;  // nullptr: the bound run's
    rt::Log* log_ = nullptr;
    mutable bool loaded_ = false;
    /// Keeps the index (and its decoded pages) alive as long as this table.
    mutable std::shared_ptr<rt::SpriteAtlas> atlas_;
    mutable std::map<std::string, const rt::Sprite*> spriteDic;
};

}  // namespace game
