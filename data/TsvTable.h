#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// A tab-separated table with a header row (the format of assets/data/*.tsv). Cells keep
/// their text; "\n" in a cell becomes a line break.
class TsvTable {
  public:
    using Row = std::map<std::string, std::string>;

    /// Parses `text`; returns an error naming the line when a row has the wrong number of cells.
    static std::optional<std::string> Parse(const std::string& text, TsvTable& out);
    /// Loads a data file by resource path ("data/items.tsv") from the engine's resources.
    static std::optional<std::string> Load(const std::string& resourcePath, TsvTable& out);

    const std::vector<std::string>& columns() const { return columns_; }
    const std::vector<Row>& rows() const { return rows_; }

  private:
    std::vector<std::string> columns_;
    std::vector<Row> rows_;
};

}  // namespace game
