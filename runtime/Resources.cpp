/*
 * Finds files below one root folder, checks their paths and sizes, and caches what is made of
 * them. JSON, atlas indexes and tables go through read; clips have their own checks because the
 * audio backend is given a file path, not bytes. A failed atlas or clip is remembered as null and
 * so logged once, while json throws and text returns nullopt with nothing remembered. Between
 * expectLater and arrived, atlas and clip answer null for a file on its way without storing that
 * answer.
 */
#include "runtime/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "runtime/LoadError.h"
#include "runtime/Log.h"
#include "runtime/SpriteAtlas.h"

namespace fs = std::filesystem;

namespace rt {

// Only references to `audio` and `log` are kept, so both must outlive this object.
Resources::Resources(std::string root, AudioBackend& audio, Log& log)
    : root_(std::move(root)), audio_(audio), log_(log) {}

// Goes from the folder inwards, so the message names the first thing that is wrong.
std::optional<std::string> Resources::problem() const {
    std::error_code ec;
    if (!fs::is_directory(root_, ec)) return "the assets folder " + root_ + " does not exist";
    if (!fs::exists(file("Scenes"), ec)) {
        return "the assets folder " + root_ + " holds no built game (no Scenes folder)";
    }
    // Opens the file rather than looking it up, since a file can be listed and still refuse
    // reading.
    std::ifstream probe(file("config/settings.json"));
    if (!probe) return "the assets folder " + root_ + " cannot be read (config/settings.json)";
    return std::nullopt;
}

// True for a folder as well as a file; a refused path or a failed lookup counts as absent.
bool Resources::exists(const std::string& resourcePath) const {
    if (pathProblem(resourcePath)) return false;
    std::error_code ec;
    return fs::exists(file(resourcePath), ec);
}

// Judges the text alone and never looks at the disk. The empty path is dealt with first because
// front() needs a character.
std::optional<std::string> Resources::pathProblem(const std::string& path) {
    auto refuse = [&](const char* why) {
        return std::optional<std::string>(
            path + ": not a resource path inside the assets folder (" + why + ")");
    };
    if (path.empty()) return std::string("an empty resource path");
    if (path.size() > 1024) return refuse("longer than 1024 characters");
    if (path.front() == '/') return refuse("it starts with \"/\"");
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos)
        return refuse("it has a backslash or a zero byte");
    size_t start = 0;
    // Takes the parts between slashes one by one. "a//b" fails at its second part, and "a/" fails
    // too, because an empty part follows the last slash.
    for (;;) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? slash : slash - start);
        if (part.empty()) return refuse("it has an empty part");
        if (part == "." || part == "..") return refuse("it has a \".\" or \"..\" part");
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return std::nullopt;
}

// `out` is meaningful only when this returns true. The file's kind and size are checked before it
// is opened, so a pipe cannot block the game here.
bool Resources::read(const std::string& path, std::size_t maxBytes, std::string& out,
                     std::string& error) const {
    if (auto problem = pathProblem(path)) {
        error = *problem;
        return false;
    }
    std::error_code ec;
    const fs::path f = file(path);
    const auto st = fs::status(f, ec);
    if (ec || !fs::exists(st)) {
        error = path + ": file not found";
        return false;
    }
    if (!fs::is_regular_file(st)) {
        error = path + ": not a regular file";
        return false;
    }
    const auto size = fs::file_size(f, ec);
    if (ec || size > maxBytes) {
        error = path + ": larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    std::ifstream in(f, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // Allocated only after the size check, so `maxBytes` also limits the memory taken.
    out.assign(static_cast<size_t>(size), '\0');
    in.read(out.data(), static_cast<std::streamsize>(size));
    // A file that shrank since its size was taken gives a shorter text, not one padded with zeros.
    // Such an early end does not set bad(), so it is not an error below.
    out.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    return true;
}

// An entry is made only once the text has parsed, so a path that failed is read again at the next
// call. Entries are never removed, which keeps the returned reference valid.
const Json& Resources::json(const std::string& path) {
    auto it = json_.find(path);
    if (it != json_.end()) return it->second;
    std::string text, error;
    if (!read(path, kMaxJsonBytes, text, error)) throw LoadError(error);
    return json_.emplace(path, parseJson(text, path)).first->second;
}

std::shared_ptr<SpriteAtlas> Resources::atlas(const std::string& path) {
    auto it = atlases_.find(path);
    if (it != atlases_.end()) return it->second;
    std::shared_ptr<SpriteAtlas> a;
    const std::string index = path + ".atlas.json";
    // Must return before the store below: arrived does not clear atlases_, so a null kept now
    // would stay for good.
    if (arriving(index)) return a;  // asked again once it is there
    std::string text, error;
    if (!read(index, kMaxJsonBytes, text, error)) {
        log_.error("atlas index " + error);
    } else {
        // A bad index costs only this atlas: what parsing or the constructor throws ends as a log
        // message.
        try {
            a = std::make_shared<SpriteAtlas>(path, file(index), parseJson(text, index));
        } catch (const std::exception& e) {
            log_.error(std::string("atlas index ") + e.what());
        }
    }
    atlases_[path] = a;
    return a;
}

const std::vector<std::string>& Resources::atlasPaths() {
    if (atlasPaths_) return *atlasPaths_;
    // Set before the search, so that a missing Images folder leaves an empty list that is kept
    // until arrived resets it.
    atlasPaths_.emplace();
    const std::string suffix = ".atlas.json";
    std::error_code ec;
    const fs::path images = fs::path(root_) / "Images";
    for (fs::recursive_directory_iterator it(images, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The length test also keeps the subtraction from going below zero.
        if (name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        // generic_string gives forward slashes on every platform, as resource paths need.
        // "Images/Item_Texture.atlas.json" is then cut to "Images/Item_Texture".
        std::string rel = fs::relative(it->path(), root_, ec).generic_string();
        if (ec) break;
        atlasPaths_->push_back(rel.substr(0, rel.size() - suffix.size()));
    }
    // The order in which a folder is walked is unspecified; sorting makes it the same on each run.
    std::sort(atlasPaths_->begin(), atlasPaths_->end());
    return *atlasPaths_;
}

// The pointers stay owned by atlases_. Null entries, which stand for atlases that failed, are left
// out.
std::vector<SpriteAtlas*> Resources::loadedAtlases() const {
    std::vector<SpriteAtlas*> out;
    for (const auto& [path, atlas] : atlases_) {
        if (atlas) out.push_back(atlas.get());
    }
    return out;
}

// Splits at the last slash, as the atlas path has slashes of its own. The sprite outlives the
// local pointer because atlases_ holds the atlas too.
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
    if (auto problem = pathProblem(path)) {
        log_.error("sound " + *problem);
        clips_[path] = c;
        return c;
    }
    // As with atlases, this comes before anything is stored, or the clip would stay silent after
    // its file arrived.
    if (clipArriving(path)) return c;  // asked again once it is there
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The first extension that exists decides: with a .wav present the .ogg is not tried, even if
    // the .wav fails. When neither exists, null is stored without a message.
    for (const char* ext : {".wav", ".ogg"}) {
        if (!exists(path + ext)) continue;
        std::error_code ec;
        const auto st = fs::status(file(path + ext), ec);
        // The kind is tested first, so the size is asked only of a regular file; `ec` comes last
        // to catch an error from that call.
        if (!fs::is_regular_file(st) || fs::file_size(file(path + ext), ec) > kMaxClipBytes || ec) {
            log_.error("sound " + path + ext + ": not a regular file of at most " +
                       std::to_string(kMaxClipBytes) + " bytes");
            break;
        }
        c = audio_.load(file(path + ext), name);
        if (!c) log_.error("sound " + path + ext + ": cannot be decoded");
        break;
    }
    clips_[path] = c;
    return c;
}

// With neither file present the .ttf path is returned all the same, so a filled answer does not
// prove that the font exists.
std::string Resources::fontFile(const std::string& name) const {
    if (name.find('/') != std::string::npos || pathProblem(name)) return {};
    for (const char* ext : {".ttf", ".otf"}) {
        if (exists("Fonts/" + name + ext)) return file("Fonts/" + name + ext);
    }
    return file("Fonts/" + name + ".ttf");
}

// Reads the disk at each call and drops the reason for a failure.
std::optional<std::string> Resources::text(const std::string& resourcePath) const {
    std::string out, error;
    if (!read(resourcePath, kMaxTableBytes, out, error)) return std::nullopt;
    return out;
}

// Replaces both sets; names from an earlier call are not kept.
void Resources::expectLater(std::set<std::string> files, std::set<std::string> scenesWithout) {
    later_ = std::move(files);
    scenesWithoutLater_ = std::move(scenesWithout);
}

void Resources::arrived() {
    later_.clear();
    scenesWithoutLater_.clear();
    // A folder listing made before may lack the files that came in since.
    atlasPaths_.reset();
}

// One extension on its way is enough, as it is not known yet which of the two the clip will have.
bool Resources::clipArriving(const std::string& path) const {
    return !later_.empty() && (arriving(path + ".wav") || arriving(path + ".ogg"));
}

bool Resources::sceneReady(const std::string& name) const {
    return later_.empty() || scenesWithoutLater_.count(name) > 0;
}

}  // namespace rt
