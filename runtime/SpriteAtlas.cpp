#include "runtime/SpriteAtlas.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "runtime/RenderBackend.h"

namespace rt {

namespace {
std::string stripExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
}  // namespace

SpriteAtlas::SpriteAtlas(std::string resourcePath, const std::string& indexFile)
    : path_(std::move(resourcePath)) {
    std::ifstream in(indexFile);
    if (!in) throw std::runtime_error("atlas index not found: " + indexFile);
    nlohmann::json j;
    try {
        in >> j;
    } catch (const std::exception& e) {
        throw std::runtime_error("atlas index " + indexFile + " does not parse: " + e.what());
    }
    const size_t slash = indexFile.rfind('/');
    dir_ = slash == std::string::npos ? "." : indexFile.substr(0, slash);
    for (auto& p : j.at("pages")) pageFiles_.push_back(p.get<std::string>());
    textures_.assign(pageFiles_.size(), -2);
    for (auto& s : j.at("sprites")) {
        auto sp = std::make_unique<Sprite>();
        sp->name = stripExtension(s.at("name").get<std::string>());
        sp->atlas = this;
        sp->page = s.at("page").get<int>();
        sp->src = {s.at("x").get<float>(), s.at("y").get<float>(), s.at("w").get<float>(),
                   s.at("h").get<float>()};
        // Pictures may be rasterised at a higher density than design pixels.
        const float density = j.value("density", 1.0f);
        sp->size = {sp->src.w / density, sp->src.h / density};
        if (sp->page < 0 || sp->page >= static_cast<int>(pageFiles_.size())) {
            throw std::runtime_error("atlas index " + indexFile + ": sprite " + sp->name +
                                     " names a missing page");
        }
        ordered_.push_back(sp.get());
        sprites_[sp->name] = std::move(sp);
    }
}

const Sprite* SpriteAtlas::find(const std::string& name) const {
    auto it = sprites_.find(stripExtension(name));
    return it == sprites_.end() ? nullptr : it->second.get();
}

int SpriteAtlas::texture(int page, RenderBackend& backend) const {
    if (page < 0 || page >= static_cast<int>(textures_.size())) return -1;
    if (textures_[page] == -2) {
        int w = 0, h = 0;
        textures_[page] = backend.loadTexture(dir_ + "/" + pageFiles_[page], w, h);
    }
    return textures_[page];
}

}  // namespace rt
