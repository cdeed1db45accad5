/*
 * Turns tab-separated text into rows that are read by column name, and gives up on the whole table
 * at the first problem. Load gets the text from rt::Resources, passes it to Parse and puts the
 * path before Parse's message; the overload without resources takes them from DataSource first.
 * Parse checks a line's length and encoding before splitting it, and the first line that is not
 * blank becomes the header. An empty optional means success in Parse and Load, but failure in
 * ParseInt.
 */
#include "data/TsvTable.h"

#include <climits>

#include "data/DataSource.h"
#include "runtime/Resources.h"

namespace game {

namespace {
// Gives one cell more than there are tabs, so empty cells keep their place: "a\t\tb" gives "a",
// "", "b", and a tab at the end adds an empty last cell. The result is never empty, even for an
// empty line.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        cells.push_back(
            line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return cells;
}

// Replaces only a backslash directly followed by n. Any other backslash, including one at the end
// of the cell, is copied as it is.
std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Offset of the first byte that is not part of well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF), or npos.
size_t badUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        // The range allowed for the second byte. Four lead bytes narrow it below; the bytes after
        // the second may be anything from 0x80 to 0xBF.
        unsigned lo = 0x80, hi = 0xBF;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            // E0 with a second byte below A0 would encode something under U+0800, which fits in
            // two bytes; ED with one above 9F would encode a surrogate.
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            // F0 with a second byte below 90 would be an overlong form of something under U+10000;
            // F4 with one above 8F would pass U+10FFFF.
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return i;
        }
        for (size_t k = 1; k <= n; ++k) {
            // A sequence cut off by the end of the string is reported at its lead byte.
            if (i + k >= s.size()) return i;
            const auto d = static_cast<unsigned char>(s[i + k]);
            if (d < (k == 1 ? lo : 0x80) || d > (k == 1 ? hi : 0xBF)) return i;
        }
        i += n + 1;
    }
    return std::string::npos;
}
}  // namespace

// Returns a reference, so the empty result has to be a static that outlives the call. A reference
// to a real cell lives only as long as its row.
const std::string& TsvTable::Row::at(const std::string& column) const {
    static const std::string none;
    auto it = cells_.find(column);
    return it == cells_.end() ? none : it->second;
}

std::optional<int> TsvTable::ParseInt(const std::string& text) {
    size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    // Refuses "" and a lone "-". Eleven characters is the length of "-2147483648", and the limit
    // also keeps v far from overflowing.
    if (i == text.size() || text.size() > 11) return std::nullopt;
    // "0" passes, "07" and "-07" do not. "-0" gets through here and is refused at the end.
    if (text[i] == '0' && text.size() > i + 1) return std::nullopt;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    if (text[0] == '-') v = -v;
    if (text == "-0" || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<std::string> TsvTable::Parse(const std::string& text, TsvTable& out,
                                           const std::vector<std::string>& required) {
    // Starts from an empty table, so nothing of an earlier parse remains. When Parse fails, out
    // keeps what was read up to the error.
    out = TsvTable();
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Blank lines are counted too, so the number in a message matches the line in the file.
        ++number;
        if (end - start > kMaxLineBytes) {
            return "line " + std::to_string(number) + " is longer than " +
                   std::to_string(kMaxLineBytes) + " bytes";
        }
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A byte order mark left in place would become part of the first column's name, and a
        // required column of that name would not be found.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line = line.substr(3);
        if (const size_t bad = badUtf8(line); bad != std::string::npos) {
            return "line " + std::to_string(number) + " is not UTF-8 (at byte " +
                   std::to_string(bad + 1) + ")";
        }
        if (line.empty()) continue;
        auto cells = split(line);
        // No columns yet means the header is still to come, so blank lines may stand before it.
        if (out.columns_.empty()) {
            if (cells.size() > kMaxColumns) {
                return "line " + std::to_string(number) + ": more than " +
                       std::to_string(kMaxColumns) + " columns";
            }
            for (size_t i = 0; i < cells.size(); ++i) {
                if (cells[i].empty())
                    return "line " + std::to_string(number) + ": column " + std::to_string(i + 1) +
                           " of the header has no name";
                // Rows store cells by column name, so a second column with the same name would
                // overwrite the first.
                for (size_t k = 0; k < i; ++k) {
                    if (cells[k] == cells[i])
                        return "line " + std::to_string(number) + ": the header names column \"" +
                               cells[i] + "\" twice";
                }
            }
            out.columns_ = cells;
            for (auto& r : required) {
                bool found = false;
                for (auto& c : out.columns_) found = found || c == r;
                if (!found) {
                    return "line " + std::to_string(number) + ": the header has no column \"" + r +
                           "\"";
                }
            }
            continue;
        }
        // The equal counts are what keeps columns_[i] in range when the row is filled below.
        if (cells.size() != out.columns_.size()) {
            return "line " + std::to_string(number) + " has " + std::to_string(cells.size()) +
                   " cells, the header " + std::to_string(out.columns_.size());
        }
        if (out.rows_.size() >= kMaxRows)
            return "line " + std::to_string(number) + ": more than " + std::to_string(kMaxRows) +
                   " rows";
        Row row;
        row.line_ = number;
        for (size_t i = 0; i < cells.size(); ++i) row.cells_[out.columns_[i]] = unescape(cells[i]);
        out.rows_.push_back(std::move(row));
    }
    if (out.columns_.empty()) return std::string("the table has no header row");
    return std::nullopt;
}

std::optional<std::string> TsvTable::Load(const std::string& resourcePath, TsvTable& out,
                                          const std::vector<std::string>& required) {
    rt::Resources* resources = DataSource::resources();
    if (!resources) {
        out = TsvTable();
        return resourcePath + ": no run to read it from";
    }
    return Load(*resources, resourcePath, out, required);
}

std::optional<std::string> TsvTable::Load(rt::Resources& resources, const std::string& resourcePath,
                                          TsvTable& out, const std::vector<std::string>& required) {
    out = TsvTable();
    std::string text, error;
    // The message from read is passed on unchanged; only Parse's messages get the path added.
    if (!resources.read(resourcePath, rt::Resources::kMaxTableBytes, text, error)) return error;
    if (auto err = Parse(text, out, required)) {
        // Drops the rows read before the error, so a caller that goes on after a failure sees an
        // empty table.
        out = TsvTable();
        return resourcePath + ": " + *err;
    }
    return std::nullopt;
}

}  // namespace game
