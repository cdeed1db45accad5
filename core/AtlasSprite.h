#pragma once

#include <map>
#include <string>

#include "runtime/Sprite.h"

namespace game {

/// All sprites stored under one resource path, looked up by name.
class AtlasSprite {
  public:
    explicit AtlasSprite(const std::string& path);
    /// The sprite `imgName`; nullptr with a debug message when there is none.
    const rt::Sprite* GetSprite(const std::string& imgName) const;
    const std::map<std::string, const rt::Sprite*>& sprites() const { return spriteDic; }

  private:
    void LoadSprite(const std::string& path);
    std::map<std::string, const rt::Sprite*> spriteDic;
};

}  // namespace game
