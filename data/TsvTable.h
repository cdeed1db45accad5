#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class Resources;
}

namespace game {

/// A tab-separated table with a header row (the format of assets/data/*.tsv). Cells keep
/// their text; "\n" in a cell becomes a line break. Input is checked before it is used: UTF-8,
/// lines of at most kMaxLineBytes, at most kMaxRows rows, distinct column names, and the
/// columns a loader needs.
class TsvTable {
  public:
    static constexpr std::size_t kMaxLineBytes = 4096;
    static constexpr std::size_t kMaxRows = 10000;
    static constexpr std::size_t kMaxColumns = 64;

    /// One record by column name.
    class Row {
      public:
        /// The cell of `column`; empty when the table has no such column (a loader names the
        /// columns it needs, so that Load refuses a table without them).
        const std::string& at(const std::string& column) const;
        bool has(const std::string& column) const { return cells_.count(column) != 0; }
        /// The line of the file the row came from, for messages.
        int line() const { return line_; }

      private:
        friend class TsvTable;
        std::map<std::string, std::string> cells_;
        int line_ = 0;
    };

    /// Parses `text`; returns an error naming the line and what was expected when the text is
    /// not a table, or lacks one of `required` columns.
    static std::optional<std::string> Parse(const std::string& text, TsvTable& out,
                                            const std::vector<std::string>& required = {});
    /// Loads a data file by resource path ("data/items.tsv") from `resources`; the error names
    /// the file.
    static std::optional<std::string> Load(rt::Resources& resources,
                                           const std::string& resourcePath, TsvTable& out,
                                           const std::vector<std::string>& required = {});
    /// The same from the bound run's resources (`DataSource`), for callers without the run at
    /// hand; an error when no run is bound.
    static std::optional<std::string> Load(const std::string& resourcePath, TsvTable& out,
                                           const std::vector<std::string>& required = {});
    /// A whole number in the form the table's writer uses: an optional "-" and digits, no
    /// blanks, no "+", no leading zeros, within int's range.
    static std::optional<int> ParseInt(const std::string& text);

    const std::vector<std::string>& columns() const { return columns_; }
    const std::vector<Row>& rows() const { return rows_; }

  private:
    std::vector<std::string> columns_;
    std::vector<Row> rows_;
};

}  // namespace game
