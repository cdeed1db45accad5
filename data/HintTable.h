#pragma once

#include <map>
#include <optional>
#include <string>

#include "data/HintSettingBase.h"

namespace rt {
class Resources;
}

namespace game {

class TsvTable;

/// The hint table of data/hints.tsv: for every stage id a Japanese and an English record.
class HintTable {
  public:
    std::map<int, HintSettingBase> japanese;
    std::map<int, HintSettingBase> overseas;

    /// Reads the table from `text`; an error names the first bad row (the rows before it are
    /// kept, so a damaged table still serves the stages it has).
    static std::optional<std::string> Parse(const std::string& text, HintTable& out);
    /// Loads data/hints.tsv from `resources`.
    static std::optional<std::string> Load(rt::Resources& resources, HintTable& out);

  private:
    static std::optional<std::string> FromTable(const TsvTable& t, HintTable& out);
};

}  // namespace game
