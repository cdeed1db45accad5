#pragma once

#include <map>
#include <optional>
#include <string>

namespace rt {
class Resources;
}

namespace game {

class TsvTable;

/// Every text of the screens that is not an item or a tap text (data/ui_texts.tsv), in
/// Japanese and English.
class UiTexts {
  public:
    /// The text `id` in Japanese when `japanese`, else English; empty (with a debug message)
    /// when the id is unknown. The table is read on first use from the bound run
    /// (`DataSource`); without one every text is empty.
    static std::string Get(const std::string& id, bool japanese);
    static void resetStatics();
    /// Loads data/ui_texts.tsv from `resources` into `table`; the problem, naming the file and
    /// the line, when it cannot be used.
    static std::optional<std::string> Check(rt::Resources& resources, TsvTable& table);

  private:
    static void Load();
    static bool loaded_;
    static std::map<std::string, std::pair<std::string, std::string>> texts_;
};

}  // namespace game
