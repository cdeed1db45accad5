#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/Json.h"
#include "runtime/Object.h"

namespace rt {

class Log;
class Resources;
class TypeRegistry;

/// Layout templates and scenes: JSON trees of objects under assets/ ("Prefabs/Room3/Room3" →
/// Prefabs/Room3/Room3.json; scene "TitleScene" → Scenes/TitleScene.json). The format is
/// described in docs/templates.md.
class Templates {
  public:
    Templates(Resources& resources, TypeRegistry& types, Log& log)
        : resources_(resources), types_(types), log_(log) {}

    /// Builds a template's tree, detached (so no hook has run yet). The root is named after the
    /// file. Returns nullptr and logs a message naming the file when it cannot be built.
    Object::Ptr build(const std::string& resourcePath);
    /// Builds and attaches under `parent`, keeping the template's local placement; the root's
    /// name gets "(Clone)" appended. Returns nullptr (logged) on failure.
    Object* instantiate(const std::string& resourcePath, Object& parent);
    /// Builds the root objects of scene `name`, detached; none (and a logged message) when
    /// the scene cannot be built.
    std::vector<Object::Ptr> buildScene(const std::string& name);
    /// Why scene `name` cannot be built (naming the file, the object path and what was
    /// expected), or nullopt; the built roots go to `roots` and the problems that do not stop a
    /// build (missing sprites, unknown types and operations) to `problems`, when given.
    std::optional<std::string> sceneProblem(const std::string& name,
                                            std::vector<Object::Ptr>* roots = nullptr,
                                            std::vector<std::string>* problems = nullptr);

    /// Every problem of a template or scene file: parse errors, unknown keys and fields, values
    /// of the wrong kind or out of range, unknown component types, sprites that do not exist,
    /// unknown operations. Empty when it is sound.
    std::vector<std::string> validate(const std::string& resourcePathWithExtension);

    /// The template's JSON (throws LoadError naming the file).
    const Json& source(const std::string& resourcePath);

  private:
    struct Build;
    struct Node;
    Object::Ptr buildNode(const Json& node, const std::string& path, Build& build, int depth);
    /// Reads and checks a node and everything below it (throws LoadError naming the place).
    std::shared_ptr<const Node> compile(const Json& node, const std::string& path, Build& build,
                                        int depth);
    /// The objects of a node read before.
    Object::Ptr make(const Node& node);
    /// True when a template names `atlas` (not empty) and neither it nor its index is there.
    bool atlasMissing(const std::string& atlas);

    Resources& resources_;
    TypeRegistry& types_;
    Log& log_;
    std::set<std::string> missingAtlases_;  ///< atlases named but absent, each said once
    std::map<std::string, std::shared_ptr<const Node>> compiled_;  ///< by resource path
};

}  // namespace rt
