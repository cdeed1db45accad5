#include "core/AtlasSprite.h"

#include "runtime/Engine.h"
#include "runtime/SpriteAtlas.h"

namespace game {

AtlasSprite::AtlasSprite(std::string path) : path_(std::move(path)) {}

void AtlasSprite::LoadSprite() const {
    rt::Engine* e = rt::Engine::current();
    if (!e) return;  // no run yet: try again on the next request
    loaded_ = true;
    atlas_ = e->resources().atlas(path_);
    if (!atlas_) return;
    for (const rt::Sprite* s : atlas_->ordered()) {
        std::string key = s->name;
        const size_t dot = key.rfind('.');
        if (dot != std::string::npos) key = key.substr(0, dot);
        spriteDic[key] = s;
    }
}

const std::map<std::string, const rt::Sprite*>& AtlasSprite::sprites() const {
    if (!loaded_) LoadSprite();
    return spriteDic;
}

const rt::Sprite* AtlasSprite::GetSprite(const std::string& imgName) const {
    const auto& dic = sprites();
    auto it = dic.find(imgName);
    if (it != dic.end()) return it->second;
    if (rt::Engine* e = rt::Engine::current())
        e->log().debug("以下のspriteが見つかりません: " + imgName);
    return nullptr;
}

}  // namespace game
