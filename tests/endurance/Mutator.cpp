#include "tests/endurance/Mutator.h"

#include <vector>

namespace game::endurance {

namespace {
// Offsets of every occurrence of `what` in `s` (at most 4096 of them).
std::vector<size_t> findAll(const std::string& s, const std::string& what) {
    std::vector<size_t> out;
    for (size_t at = s.find(what); at != std::string::npos && out.size() < 4096;
         at = s.find(what, at + 1)) {
        out.push_back(at);
    }
    return out;
}

bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E' || c == '+';
}
}  // namespace

std::string Mutator::Damage(const std::string& bytes, Form form, std::string& what) {
    return DamageWithin(bytes, 0, bytes.size(), form, what);
}

std::string Mutator::DamageWithin(const std::string& bytes, size_t from, size_t to, Form form,
                                  std::string& what) {
    const std::string head = bytes.substr(0, from), tail = bytes.substr(to);
    std::string part = bytes.substr(from, to - from);
    // Half the cases know the form; the other half are blind damage.
    if (Pick(2) == 0 || part.empty()) {
        part = Generic(part, what);
    } else {
        switch (form) {
            case Form::Json:
                part = Json(part, what);
                break;
            case Form::Tsv:
                part = Tsv(part, what);
                break;
            case Form::Png:
                if (from == 0) {
                    part = Png(part, what);
                    break;
                }
                [[fallthrough]];
            case Form::Wav:
                part = Generic(part, what);
                break;
        }
    }
    return head + part + tail;
}

std::string Mutator::Generic(std::string s, std::string& what) {
    switch (Pick(8)) {
        case 0:
            what = "truncated";
            return s.substr(0, Pick(s.size() + 1));
        case 1: {
            what = "bit flips";
            for (size_t i = 0, n = 1 + Pick(8); i < n && !s.empty(); ++i)
                s[Pick(s.size())] ^= static_cast<char>(1 << Pick(8));
            return s;
        }
        case 2: {
            what = "random bytes";
            const size_t at = Pick(s.size() + 1), n = 1 + Pick(64);
            for (size_t i = 0; i < n && at + i < s.size(); ++i)
                s[at + i] = static_cast<char>(Pick(256));
            return s;
        }
        case 3: {
            what = "bytes inserted";
            std::string junk;
            for (size_t i = 0, n = 1 + Pick(32); i < n; ++i) junk += static_cast<char>(Pick(256));
            return s.insert(Pick(s.size() + 1), junk);
        }
        case 4: {
            what = "span deleted";
            const size_t at = Pick(s.size() + 1);
            return s.erase(at, Pick(s.size() - at + 1));
        }
        case 5: {
            what = "span repeated";
            const size_t at = Pick(s.size() + 1);
            const std::string span = s.substr(at, Pick(256));
            for (size_t i = 0, n = 1 + Pick(50); i < n; ++i) s.insert(at, span);
            return s;
        }
        case 6:
            what = "emptied";
            return {};
        default:
            what = "zero bytes";
            return std::string(Pick(4096), '\0');
    }
}

std::string Mutator::Json(std::string s, std::string& what) {
    static const char* const kNumbers[] = {"1e20",
                                           "-1e20",
                                           "1e400",
                                           "-1e400",
                                           "1e-400",
                                           "0",
                                           "-1",
                                           "4294967296",
                                           "2147483648",
                                           "-2147483649",
                                           "123456789012345678901234567890",
                                           "0.0000001",
                                           "-0"};
    static const char* const kValues[] = {"null",
                                          "true",
                                          "[]",
                                          "{}",
                                          "\"\"",
                                          "\"x\"",
                                          "0",
                                          "-1e30",
                                          "[1e39, -1e39]",
                                          "\"../../../etc/passwd\""};
    static const char* const kWholes[] = {"[]", "null", "42", "\"text\"", "{}", "[{}]", "true"};
    switch (Pick(8)) {
        case 0: {
            what = "deep nesting";
            const size_t levels = 100 + Pick(5000);
            const bool arrays = Pick(2) == 0;
            std::string open, close;
            for (size_t i = 0; i < levels; ++i) {
                open += arrays ? "[" : "{\"k\": ";
                close += arrays ? "]" : "}";
            }
            const auto colons = findAll(s, ": ");
            if (colons.empty()) return open + "1" + close;
            const size_t at = colons[Pick(colons.size())] + 2;
            return s.insert(at, open + "1" + close + ", \"x\": ");
        }
        case 1: {
            what = "number at the edge";
            std::vector<size_t> starts;
            for (size_t i = 0; i < s.size(); ++i) {
                if (isNumberChar(s[i]) && s[i] != 'e' && s[i] != 'E' &&
                    (i == 0 || !isNumberChar(s[i - 1])) && (i == 0 || s[i - 1] != '"'))
                    starts.push_back(i);
            }
            if (starts.empty()) return s;
            const size_t at = starts[Pick(starts.size())];
            size_t end = at;
            while (end < s.size() && isNumberChar(s[end])) ++end;
            return s.replace(at, end - at, kNumbers[Pick(std::size(kNumbers))]);
        }
        case 2: {
            what = "key misspelt";
            const auto keys = findAll(s, "\":");
            if (keys.empty()) return s;
            const size_t at = keys[Pick(keys.size())];
            if (at == 0) return s;
            s[at - 1] = static_cast<char>('a' + Pick(26));
            return s;
        }
        case 3: {
            what = "value of another kind";
            const auto colons = findAll(s, ": ");
            if (colons.empty()) return s;
            const size_t at = colons[Pick(colons.size())] + 2;
            size_t end = at;
            if (end < s.size() && s[end] == '"') {
                end = s.find('"', end + 1);
                end = end == std::string::npos ? s.size() : end + 1;
            } else {
                while (end < s.size() && s[end] != ',' && s[end] != '}' && s[end] != '\n' &&
                       s[end] != '[' && s[end] != '{')
                    ++end;
            }
            return s.replace(at, end - at, kValues[Pick(std::size(kValues))]);
        }
        case 4: {
            what = "path out of the folder";
            const auto paths = findAll(s, "\"Prefabs/");
            const auto images = findAll(s, "\"Images/");
            std::vector<size_t> all = paths;
            all.insert(all.end(), images.begin(), images.end());
            if (all.empty()) return s.insert(Pick(s.size() + 1), "\"../x\"");
            const size_t at = all[Pick(all.size())] + 1;
            static const char* const kEscapes[] = {"../", "/", "Prefabs/../../", "./", "//"};
            return s.insert(at, kEscapes[Pick(std::size(kEscapes))]);
        }
        case 5:
            what = "whole file of another kind";
            return kWholes[Pick(std::size(kWholes))];
        case 6: {
            what = "long string";
            const auto quotes = findAll(s, "\"");
            if (quotes.empty()) return s;
            return s.insert(quotes[Pick(quotes.size())] + 1,
                            std::string(50000 + Pick(200000), 'w'));
        }
        default: {
            what = "bad UTF-8 in a string";
            const auto quotes = findAll(s, "\"");
            if (quotes.empty()) return s;
            return s.insert(quotes[Pick(quotes.size())] + 1,
                            Pick(2) ? "\xC0\xAF" : "\xED\xA0\x80\xFF");
        }
    }
}

std::string Mutator::Tsv(std::string s, std::string& what) {
    std::vector<size_t> lines{0};
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\n' && i + 1 < s.size()) lines.push_back(i + 1);
    }
    const size_t headerEnd = s.find('\n');
    static const char* const kCells[] = {"+1",          " 1",          "1 ",   "01", "-0", "1e3",
                                         "99999999999", "-2147483649", "0x10", "",   "-",  "１"};
    switch (Pick(7)) {
        case 0: {
            what = "column renamed";
            const auto tabs = findAll(s.substr(0, headerEnd), "\t");
            const size_t at = tabs.empty() ? 0 : tabs[Pick(tabs.size())] + 1;
            s.insert(at, "x");
            return s;
        }
        case 1: {
            what = "column dropped";
            const auto tabs = findAll(s.substr(0, headerEnd), "\t");
            if (tabs.empty()) return s;
            const size_t at = tabs[Pick(tabs.size())];
            const size_t next = s.find_first_of("\t\n", at + 1);
            return s.erase(at, (next == std::string::npos ? s.size() : next) - at);
        }
        case 2: {
            what = "bad UTF-8 line";
            return s.insert(lines[Pick(lines.size())],
                            Pick(2) ? "\xFF\xFE\t\x80\n" : "a\t\xE3\x81\n");
        }
        case 3: {
            what = "very long line";
            const size_t n = Pick(3) == 0 ? (2u << 20) : 5000 + Pick(100000);
            return s + std::string(n, Pick(2) ? 'x' : '\t') + "\n";
        }
        case 4: {
            what = "cell in an odd number form";
            const auto tabs = findAll(s, "\t");
            if (tabs.empty()) return s;
            const size_t at = tabs[Pick(tabs.size())] + 1;
            const size_t end = s.find_first_of("\t\n", at);
            return s.replace(at, (end == std::string::npos ? s.size() : end) - at,
                             kCells[Pick(std::size(kCells))]);
        }
        case 5: {
            what = "tab added or removed";
            const auto tabs = findAll(s, "\t");
            if (tabs.empty() || Pick(2) == 0) return s.insert(Pick(s.size() + 1), "\t");
            return s.erase(tabs[Pick(tabs.size())], 1);
        }
        default: {
            what = "header line only";
            return s.substr(0, headerEnd == std::string::npos ? s.size() : headerEnd + 1);
        }
    }
}

std::string Mutator::Png(std::string s, std::string& what) {
    if (s.size() < 33) return Generic(s, what);
    auto put = [&](size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
    };
    static const std::uint32_t kSides[] = {0,        1,        8193,       65535,
                                           1u << 20, 1u << 30, 0x7fffffff, 0xffffffff};
    switch (Pick(4)) {
        case 0:
            what = "header claims another size";
            put(16 + 4 * Pick(2), kSides[Pick(std::size(kSides))]);
            return s;
        case 1:
            what = "header form broken";
            s[24 + Pick(5)] = static_cast<char>(Pick(256));
            return s;
        case 2:
            what = "signature broken";
            s[Pick(8)] ^= 0x20;
            return s;
        default: {
            what = "picture data damaged";
            for (size_t i = 0, n = 1 + Pick(16); i < n; ++i) {
                const size_t at = 33 + Pick(s.size() - 33);
                s[at] = static_cast<char>(Pick(256));
            }
            return s;
        }
    }
}

}  // namespace game::endurance
