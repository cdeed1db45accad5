#include "runtime/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "runtime/Log.h"
#include "runtime/SpriteAtlas.h"

namespace fs = std::filesystem;

namespace rt {

Resources::Resources(std::string root, AudioBackend& audio, Log& log)
    : root_(std::move(root)), audio_(audio), log_(log) {}

std::optional<std::string> Resources::problem() const {
    std::error_code ec;
    if (!fs::is_directory(root_, ec)) return "the assets folder " + root_ + " does not exist";
    if (!fs::exists(file("Scenes"), ec)) {
        return "the assets folder " + root_ + " holds no built game (no Scenes folder)";
    }
    std::ifstream probe(file("config/settings.json"));
    if (!probe) return "the assets folder " + root_ + " cannot be read (config/settings.json)";
    return std::nullopt;
}

bool Resources::exists(const std::string& resourcePath) const {
    std::error_code ec;
    return fs::exists(file(resourcePath), ec);
}

const Json& Resources::json(const std::string& path) {
    auto it = json_.find(path);
    if (it != json_.end()) return it->second;
    std::ifstream in(file(path));
    if (!in) throw std::runtime_error(path + ": file not found");
    Json j;
    try {
        in >> j;
    } catch (const Json::parse_error& e) {
        throw std::runtime_error(path + ": does not parse: " + e.what());
    }
    return json_.emplace(path, std::move(j)).first->second;
}

std::shared_ptr<SpriteAtlas> Resources::atlas(const std::string& path) {
    auto it = atlases_.find(path);
    if (it != atlases_.end()) return it->second;
    std::shared_ptr<SpriteAtlas> a;
    try {
        a = std::make_shared<SpriteAtlas>(path, file(path + ".atlas.json"));
    } catch (const std::exception& e) {
        log_.error(e.what());
    }
    atlases_[path] = a;
    return a;
}

const Sprite* Resources::sprite(const std::string& atlasAndName) {
    const size_t slash = atlasAndName.rfind('/');
    if (slash == std::string::npos) return nullptr;
    auto a = atlas(atlasAndName.substr(0, slash));
    return a ? a->find(atlasAndName.substr(slash + 1)) : nullptr;
}

std::shared_ptr<AudioClip> Resources::clip(const std::string& path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    std::shared_ptr<AudioClip> c;
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (const char* ext : {".wav", ".ogg"}) {
        if (exists(path + ext)) {
            c = audio_.load(file(path + ext), name);
            break;
        }
    }
    clips_[path] = c;
    return c;
}

std::string Resources::fontFile(const std::string& name) const {
    for (const char* ext : {".ttf", ".otf"}) {
        if (exists("Fonts/" + name + ext)) return file("Fonts/" + name + ext);
    }
    return file("Fonts/" + name + ".ttf");
}

std::optional<std::string> Resources::text(const std::string& resourcePath) const {
    std::ifstream in(file(resourcePath), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace rt
