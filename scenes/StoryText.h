#pragma once

#include <map>
#include <string>

#include "runtime/Component.h"

namespace game {

/// The story's lines (data/story.tsv: one row per page, Japanese and English). As a component
/// it writes the line `id` into its object's label whenever the object becomes active.
class StoryText : public rt::Component {
  public:
    std::string id;
    void onEnable() override;

    /// The line `id` in Japanese when `japanese`, else English; empty (with a debug message)
    /// when the table has no such row.
    static std::string Get(const std::string& id, bool japanese);
    static void resetStatics();

  private:
    static void Load();
    static bool loaded_;
    static std::map<std::string, std::pair<std::string, std::string>> lines_;
};

}  // namespace game
