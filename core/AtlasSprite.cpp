/*
 * Finds sprites by name in one atlas, which is read on the first request. GetSprite() goes through
 * sprites(), which calls LoadSprite() while no resources have been available, and then answers
 * from the filled map.
 */
#include "core/AtlasSprite.h"

#include "data/DataSource.h"
#include "runtime/Log.h"
#include "runtime/Resources.h"
#include "runtime/SpriteAtlas.h"

namespace game {

AtlasSprite::AtlasSprite(std::string path, rt::Resources& resources, rt::Log& log)
    : path_(std::move(path)), resources_(&resources), log_(&log) {}

AtlasSprite::AtlasSprite(std::string path) : path_(std::move(path)) {}

rt::Resources* AtlasSprite::resources() const {
    return resources_ ? resources_ : DataSource::resources();
}

rt::Log* AtlasSprite::log() const {
    return log_ ? log_ : DataSource::log();
}

void AtlasSprite::LoadSprite() const {
    rt::Resources* res = resources();
    if (!res) return;  // no run yet: try again on the next request
    // Set before the atlas is fetched, so that a missing atlas is not searched for again at every
    // request.
    loaded_ = true;
    atlas_ = res->atlas(path_);
    if (!atlas_) return;
    for (const rt::Sprite* s : atlas_->ordered()) {
        std::string key = s->name;
        const size_t dot = key.rfind('.');
        // Only the last extension is cut: "door.01.png" is stored as "door.01". Names that become
        // equal overwrite each other, the later one staying.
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
    if (rt::Log* l = log()) l->debug("以下のspriteが見つかりません: " + imgName);
    return nullptr;
}

}  // namespace game
