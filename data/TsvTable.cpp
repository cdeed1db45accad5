#include "data/TsvTable.h"

#include <sstream>

#include "runtime/Engine.h"

namespace game {

namespace {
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
}  // namespace

std::optional<std::string> TsvTable::Parse(const std::string& text, TsvTable& out) {
    out = TsvTable();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line = line.substr(3);
        if (line.empty()) continue;
        auto cells = split(line);
        if (out.columns_.empty()) {
            out.columns_ = cells;
            continue;
        }
        if (cells.size() != out.columns_.size()) {
            return "line " + std::to_string(number) + " has " + std::to_string(cells.size()) +
                   " cells, the header " + std::to_string(out.columns_.size());
        }
        Row row;
        for (size_t i = 0; i < cells.size(); ++i) row[out.columns_[i]] = unescape(cells[i]);
        out.rows_.push_back(std::move(row));
    }
    if (out.columns_.empty()) return std::string("the table has no header row");
    return std::nullopt;
}

std::optional<std::string> TsvTable::Load(const std::string& resourcePath, TsvTable& out) {
    rt::Engine* e = rt::Engine::current();
    if (!e) return std::string("no engine");
    auto text = e->resources().text(resourcePath);
    if (!text) return resourcePath + ": not found";
    if (auto err = Parse(*text, out)) return resourcePath + ": " + *err;
    return std::nullopt;
}

}  // namespace game
