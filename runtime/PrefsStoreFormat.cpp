// The save file's text: writing it and checking it when it is read back.
#include <cstdio>
#include <sstream>

#include "runtime/Numbers.h"
#include "runtime/PrefsStore.h"

namespace rt {

namespace {

// The common CRC-32 (reflected polynomial, all ones at the start, inverted at the end), with one
// table lookup per byte and the table filled on the first call. `serialize` and `parse` both rely
// on it, so a change in its result makes existing saves fail their checksum.
uint32_t crc32(const std::string& s) {
    static uint32_t table[256];
    static bool init = false;
    if (!init) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        init = true;
    }
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : s) c = table[(c ^ ch) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// A raw tab or newline in a key would break the line format. The backslash is doubled so that a
// key holding a backslash and a t, written `\\t`, stays distinct from a tab, written `\t`.
std::string escape(const std::string& k) {
    std::string out;
    for (char c : k) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Refuses what `escape` cannot produce: an unknown escape, or a lone backslash at the end. `out`
// may then hold part of the key.
bool unescape(const std::string& s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) return false;
        switch (s[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return false;
        }
    }
    return true;
}

}  // namespace

// The checksum covers the header and the entries but not the end line. The map is ordered by key,
// so equal contents give equal text.
std::string PrefsStore::serialize(const std::map<std::string, int32_t>& values) {
    std::string body = "MWSAVE " + std::to_string(kFormatVersion) + "\n";
    for (auto& [k, v] : values) body += escape(k) + "\t" + std::to_string(v) + "\n";
    // The longest end line, with a 20-digit count, takes 36 bytes including its terminator.
    char tail[64];
    std::snprintf(tail, sizeof tail, "#end %zu %08x\n", values.size(), crc32(body));
    return body + tail;
}

bool PrefsStore::parse(const std::string& text, std::map<std::string, int32_t>& out,
                       std::string& problem) {
    out.clear();
    if (text.rfind("MWSAVE ", 0) != 0) {
        problem = "it does not start with the save header";
        return false;
    }
    // The version first: a later format may differ in everything after the header line.
    const size_t headerEnd = text.find('\n');
    const std::string version =
        text.substr(7, headerEnd == std::string::npos ? std::string::npos : headerEnd - 7);
    // At most 9 digits, so the number fits an int.
    if (version.empty() || version.size() > 9 ||
        version.find_first_not_of("0123456789") != std::string::npos) {
        problem = "its header is damaged";
        return false;
    }
    // A version of 0, or digits that `parseInteger` refuses, ends as 0 and is reported as a
    // damaged header below.
    const int v = static_cast<int>(parseInteger(version).value_or(0));
    if (v > kFormatVersion) {
        problem = "it was written by a newer version of the game (format " + version + ")";
        return false;
    }
    if (v < 1) {
        problem = "its header is damaged";
        return false;
    }
    // The end line is the last line, complete with its newline.
    if (text.back() != '\n') {
        problem = "it is cut short (its last line is incomplete)";
        return false;
    }
    // The search starts before the final newline. If there is no earlier newline, npos + 1 wraps
    // to 0 and the whole text is the last line.
    const size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
    const std::string last = text.substr(lastStart, text.size() - 1 - lastStart);
    if (last.rfind("#end ", 0) != 0) {
        problem = text.find("\n#end ") != std::string::npos ? "something follows its end line"
                                                            : "it is cut short (no end line)";
        return false;
    }
    // "#end <count> <8 hex digits>", exactly as serialize writes it.
    const size_t gap = last.find(' ', 5);
    // In `#end 12 0a1b2c3d` the gap is at 7, so the count is `12` and the checksum starts at 8.
    const auto count = gap == std::string::npos
                           ? std::nullopt
                           : parseInteger(std::string_view(last).substr(5, gap - 5), 0);
    const std::string hex = gap == std::string::npos ? std::string() : last.substr(gap + 1);
    if (!count || hex.size() != 8 ||
        hex.find_first_not_of("0123456789abcdef") != std::string::npos) {
        problem = "its end line is damaged";
        return false;
    }
    // Eight hex digits were checked above, so `stoul` cannot throw and the value fits 32 bits.
    const auto crc = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
    const std::string body = text.substr(0, lastStart);
    if (crc != crc32(body)) {
        problem = "its checksum does not match";
        return false;
    }
    std::istringstream in(body);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        // `serialize` escapes tabs in keys, so the one raw tab in each of its entry lines
        // separates key and value.
        const size_t tab = line.rfind('\t');
        std::string key;
        if (tab == std::string::npos || !unescape(line.substr(0, tab), key)) {
            problem = "a line is malformed";
            return false;
        }
        // The writer's own form only: " 5", "+5" or "05" never come from it.
        const auto value = parseInt32(std::string_view(line).substr(tab + 1));
        if (!value) {
            problem = "a value is not a 32-bit integer";
            return false;
        }
        out[key] = *value;
    }
    // A repeated key overwrites its earlier value, so two lines for one key under a count of 2
    // leave one entry and are refused here.
    if (static_cast<int64_t>(out.size()) != *count) {
        problem = "the number of entries does not match";
        return false;
    }
    return true;
}

}  // namespace rt
