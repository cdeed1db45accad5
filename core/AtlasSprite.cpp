#include "core/AtlasSprite.h"

#include "runtime/Engine.h"
#include "runtime/SpriteAtlas.h"

namespace game {

AtlasSprite::AtlasSprite(const std::string& path) {
    LoadSprite(path);
}

void AtlasSprite::LoadSprite(const std::string& path) {
    rt::Engine* e = rt::Engine::current();
    if (!e) return;
    auto atlas = e->resources().atlas(path);
    if (!atlas) return;
    for (const rt::Sprite* s : atlas->ordered()) {
        std::string key = s->name;
        const size_t dot = key.rfind('.');
        if (dot != std::string::npos) key = key.substr(0, dot);
        spriteDic[key] = s;
    }
}

const rt::Sprite* AtlasSprite::GetSprite(const std::string& imgName) const {
    auto it = spriteDic.find(imgName);
    if (it != spriteDic.end()) return it->second;
    if (rt::Engine* e = rt::Engine::current())
        e->log().debug("以下のspriteが見つかりません: " + imgName);
    return nullptr;
}

}  // namespace game
