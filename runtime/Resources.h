#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/AudioBackend.h"
#include "runtime/Json.h"

namespace rt {

class Log;
class SpriteAtlas;
struct Sprite;

/// The one loader for templates, scenes, atlases, clips, fonts and data tables, by resource
/// path relative to the assets folder.
class Resources {
  public:
    Resources(std::string root, AudioBackend& audio, Log& log);

    const std::string& root() const { return root_; }
    /// Checks that the assets folder exists and holds a built game; the reason when not.
    std::optional<std::string> problem() const;
    std::string file(const std::string& resourcePath) const { return root_ + "/" + resourcePath; }
    bool exists(const std::string& resourcePath) const;

    /// Largest file each loader reads; far above any real asset, checked before reading.
    static constexpr std::size_t kMaxJsonBytes = 1 << 20;
    static constexpr std::size_t kMaxTableBytes = 1 << 20;
    static constexpr std::size_t kMaxClipBytes = 64 << 20;

    /// Why `resourcePath` may not be used, or nullopt: a resource path names a file inside
    /// the assets folder, so it is relative and has no "..", "." or empty parts.
    static std::optional<std::string> pathProblem(const std::string& resourcePath);
    /// Reads a whole regular file of at most `maxBytes`; false with the reason (naming the
    /// file) in `error` otherwise. Folders, pipes and devices are refused without opening them.
    bool read(const std::string& resourcePath, std::size_t maxBytes, std::string& out,
              std::string& error) const;

    /// JSON file by full resource path ("Prefabs/Room1/Room1.json"); throws LoadError
    /// naming the file when it is missing, too large or does not parse. Cached.
    const Json& json(const std::string& resourcePathWithExtension);
    /// Atlas "Images/Item_Texture"; nullptr (and a logged message) when it is missing.
    std::shared_ptr<SpriteAtlas> atlas(const std::string& path);
    /// True when the atlas was read already (its index exists): no look at the disk.
    bool atlasRead(const std::string& path) const {
        auto it = atlases_.find(path);
        return it != atlases_.end() && it->second;
    }
    /// The resource paths of every atlas the assets folder holds ("Images/Room_Texture2", ...),
    /// sorted; looked for once.
    const std::vector<std::string>& atlasPaths();
    /// Every atlas read so far (for freeing pages no view has drawn for a while).
    std::vector<SpriteAtlas*> loadedAtlases() const;
    /// Sprite "Images/Item_Texture/Item_3" (atlas path, then the sprite name).
    const Sprite* sprite(const std::string& atlasAndName);
    /// Clip "Sounds/SE/pyoko" (a .wav or .ogg file); nullptr when missing.
    std::shared_ptr<AudioClip> clip(const std::string& path);
    /// File of font `name` ("Maru" → Fonts/Maru.ttf); empty for a name that is not a plain
    /// file name.
    std::string fontFile(const std::string& name) const;
    /// Whole text of a data file ("data/items.tsv"); nullopt when missing or unreadable.
    std::optional<std::string> text(const std::string& resourcePath) const;

    /// Files of the assets folder that are still on their way (the web build fetches the
    /// music and the rooms' pictures while the title shows), and the scenes that can be shown
    /// without them. Until `arrived()`, a file on its way is never reported or remembered as
    /// missing: its loaders answer "not yet" (nullptr, no message) and ask again later.
    void expectLater(std::set<std::string> files, std::set<std::string> scenesWithout);
    /// The files on their way are in the folder now.
    void arrived();
    /// Nothing is on its way (always so on the desktop).
    bool complete() const { return later_.empty(); }
    /// Whether the file `resourcePath` ("Sounds/BGM/game.ogg") is still on its way.
    bool arriving(const std::string& resourcePath) const { return later_.count(resourcePath) > 0; }
    /// Whether the clip `path` ("Sounds/BGM/game", no extension) is still on its way.
    bool clipArriving(const std::string& path) const;
    /// Whether scene `name` can be shown now: everything has arrived, or the scene needs none
    /// of the files on their way.
    bool sceneReady(const std::string& name) const;

  private:
    std::string root_;
    AudioBackend& audio_;
    Log& log_;
    std::map<std::string, Json> json_;
    std::map<std::string, std::shared_ptr<SpriteAtlas>> atlases_;
    std::optional<std::vector<std::string>> atlasPaths_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::set<std::string> later_;
    std::set<std::string> scenesWithoutLater_;
};

}  // namespace rt
