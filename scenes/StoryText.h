#pragma once

#include <map>
#include <string>

#include "runtime/Component.h"

namespace rt {
class Log;
class Resources;
}  // namespace rt

namespace game {

/// The story's lines (data/story.tsv: one row per page, Japanese and English). As a component
/// it writes the line `id` into its object's label whenever the object becomes active.
class StoryText : public rt::Component {
  public:
    std::string id;
    void onEnable() override;

    /// The line `id` in Japanese when `japanese`, else English; empty (with a debug message in
    /// `log`) when the table has no such row. The table is read from `resources` the first time.
    static std::string Get(const std::string& id, bool japanese, rt::Resources& resources,
                           rt::Log& log);
    static void resetStatics();

  private:
    static void Load(rt::Resources& resources, rt::Log& log);
    static bool loaded_;
    static std::map<std::string, std::pair<std::string, std::string>> lines_;
};

}  // namespace game
