/*
 * Turns the hint text into two maps keyed by stage id, one for each language. Parse and Load
 * differ in where the text comes from; both pass a TsvTable to FromTable, which checks the columns
 * and then takes rows in order up to the first bad one. An empty result means success.
 */
#include "data/HintTable.h"

#include "data/TsvTable.h"

namespace game {

namespace {
const char* const kColumns[] = {"id",           "hintFirst",     "hintSecond", "answer",
                                "hintFirst_en", "hintSecond_en", "answer_en"};
}  // namespace

std::optional<std::string> HintTable::Parse(const std::string& text, HintTable& out) {
    TsvTable t;
    if (auto err = TsvTable::Parse(text, t)) return "data/hints.tsv: " + *err;
    return FromTable(t, out);
}

std::optional<std::string> HintTable::Load(rt::Resources& resources, HintTable& out) {
    TsvTable t;
    if (auto err = TsvTable::Load(resources, "data/hints.tsv", t)) return *err;
    return FromTable(t, out);
}

std::optional<std::string> HintTable::FromTable(const TsvTable& t, HintTable& out) {
    // Checked before the rows, since row.at throws on a name it can't find.
    for (const char* c : kColumns) {
        bool found = false;
        for (auto& have : t.columns()) found = found || have == c;
        if (!found) return std::string("data/hints.tsv: no column ") + c;
    }
    int record = 0;
    for (auto& row : t.rows()) {
        ++record;
        int id = 0;
        try {
            size_t used = 0;
            id = std::stoi(row.at("id"), &used);
            // stoi stops at the first character that isn't part of the number, so "12a" would pass
            // as 12; comparing lengths turns it into 0, which is refused below.
            if (used != row.at("id").size()) id = 0;
        } catch (...) {
            id = 0;
        }
        const std::string where = "data/hints.tsv: record " + std::to_string(record) + ": ";
        if (id <= 0) return where + "the id \"" + row.at("id") + "\" is not a stage number";
        // One map is enough to test, as both get their entries together.
        if (out.japanese.count(id)) return where + "stage " + std::to_string(id) + " appears twice";
        out.japanese[id] = {row.at("hintFirst"), row.at("hintSecond"), row.at("answer")};
        out.overseas[id] = {row.at("hintFirst_en"), row.at("hintSecond_en"), row.at("answer_en")};
    }
    return std::nullopt;
}

}  // namespace game
