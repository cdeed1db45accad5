/*
 * Makes damaged copies of a file's bytes and describes the damage in `what`. `DamageWithin` cuts
 * out a range, sends it to blind damage or to the routine for its format, and joins it back
 * between its untouched neighbours. The format routines search the text for punctuation and never
 * parse it, so they also work on input that is already broken. Offsets rely on `Pick(n)` giving a
 * number from 0 to n - 1. Save damage often ends in `Seal`, which renews the end line over the
 * damaged text.
 */
#include "tests/endurance/Mutator.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <vector>

namespace game::endurance {

namespace {
// Offsets of every occurrence of `what` in `s` (at most 4096 of them).
std::vector<size_t> findAll(const std::string& s, const std::string& what) {
    std::vector<size_t> out;
    // The search resumes one byte after the last match, so overlaps count: "aa" in "aaa" is found
    // at 0 and 1. Past the cap, later occurrences are never chosen.
    for (size_t at = s.find(what); at != std::string::npos && out.size() < 4096;
         at = s.find(what, at + 1)) {
        out.push_back(at);
    }
    return out;
}

bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E' || c == '+';
}

// The save's checksum (CRC-32, as its writer computes it), made here again so that the suite
// does not lean on the code it checks.
std::uint32_t crc32(const std::string& s) {
    // The register starts as all ones and is inverted at the end, and each byte is worked in from
    // its lowest bit. The text "123456789" gives cbf43926.
    std::uint32_t c = 0xFFFFFFFFu;
    // Unsigned, because a negative `char` would be sign-extended and flip the upper 24 bits too.
    for (unsigned char ch : s) {
        c ^= ch;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// The offsets at which the lines of `s` start.
std::vector<size_t> lineStarts(const std::string& s) {
    // Never empty, so callers may index it at once: even "" gives {0}. A final newline opens no
    // further line: "a\nb\n" gives 0 and 2.
    std::vector<size_t> lines{0};
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\n' && i + 1 < s.size()) lines.push_back(i + 1);
    }
    return lines;
}

// The line of `s` that starts at `at`, with its newline.
std::string lineAt(const std::string& s, size_t at) {
    const size_t end = s.find('\n', at);
    // A last line without a newline runs to the end of the text.
    return s.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
}
}  // namespace

// Replaces the end line with one whose count and checksum fit the text as it now stands. With a
// header and the line "A\t1" twice, `uniqueKeys` writes a count of 1, otherwise 2.
std::string Mutator::Seal(const std::string& text, bool uniqueKeys) {
    std::string body = text;
    // The last end line counts, and everything from it onward is dropped. Keeping one byte past
    // the match saves the newline that closes the line before. Text that begins with an end line
    // has no such newline and leaves an empty body.
    const size_t end = body.rfind("\n#end ");
    if (end != std::string::npos)
        body.erase(end + 1);
    else if (body.rfind("#end ", 0) == 0)
        body.clear();
    // The loop below needs this closing newline: it makes each search for '\n' succeed, so `next +
    // 1` always moves forward.
    if (!body.empty() && body.back() != '\n') body += '\n';
    size_t count = 0;
    std::set<std::string> keys;
    const size_t header = body.find('\n');
    // Starts after the header, which is not an entry and must not be counted.
    for (size_t at = header == std::string::npos ? body.size() : header + 1; at < body.size();) {
        const size_t next = body.find('\n', at);
        const std::string line = body.substr(at, next - at);
        // The key is all that stands before the last tab; a line without a tab is its own key.
        keys.insert(line.substr(0, line.rfind('\t')));
        ++count;
        at = next + 1;
    }
    char tail[64];
    // The checksum covers the header and the body's last newline but not the end line itself. At
    // most 35 characters are written: 5 for the tag, 20 for the count, a space, 8 hex digits and
    // the newline.
    std::snprintf(tail, sizeof tail, "#end %zu %08x\n", uniqueKeys ? keys.size() : count,
                  crc32(body));
    return body + tail;
}

std::string Mutator::Damage(const std::string& bytes, Form form, std::string& what) {
    return DamageWithin(bytes, 0, bytes.size(), form, what);
}

std::string Mutator::DamageWithin(const std::string& bytes, size_t from, size_t to, Form form,
                                  std::string& what) {
    // Needs `from` <= `to` <= the size: `substr` throws for a start beyond the end, and a reversed
    // range would wrap the length.
    const std::string head = bytes.substr(0, from), tail = bytes.substr(to);
    std::string part = bytes.substr(from, to - from);
    // Cleared on each call, so the size of an earlier sparse save does not carry over to this
    // file.
    sparseSize_ = 0;
    // Half the cases know the form; the other half are blind damage.
    if (Pick(2) == 0 || part.empty()) {
        // An empty range comes here whatever was drawn, as it has no form to damage.
        part = Generic(part, what);
        // Half the blind damage of a save is sealed again, so that it reaches the reader's
        // checks behind the checksum.
        if (form == Form::Save && Pick(2) == 0) {
            part = Seal(part, Pick(2) == 0);
            what += ", sealed again";
        }
    } else {
        switch (form) {
            case Form::Json:
                part = Json(part, what);
                break;
            case Form::Tsv:
                part = Tsv(part, what);
                break;
            case Form::Png:
                // The PNG routine writes at fixed offsets from the start of the file; a range from
                // further in has no header there and gets blind damage.
                if (from == 0) {
                    part = Png(part, what);
                    break;
                }
                [[fallthrough]];
            case Form::Wav:
                part = Generic(part, what);
                break;
            case Form::Save:
                part = Save(part, what);
                break;
            case Form::Script:
                part = Script(part, what);
                break;
        }
    }
    return head + part + tail;
}

std::string Mutator::Generic(std::string s, std::string& what) {
    switch (Pick(8)) {
        case 0:
            what = "truncated";
            // The added 1 lets the cut fall anywhere from nothing kept to everything kept.
            return s.substr(0, Pick(s.size() + 1));
        case 1: {
            what = "bit flips";
            // One to eight flips; empty input ends the loop before an index is drawn. The same bit
            // may be drawn twice and so turned back.
            for (size_t i = 0, n = 1 + Pick(8); i < n && !s.empty(); ++i)
                s[Pick(s.size())] ^= static_cast<char>(1 << Pick(8));
            return s;
        }
        case 2: {
            what = "random bytes";
            // `at` may equal the size, in which case nothing is written; a run that would pass the
            // end is cut off there, so the length never changes.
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
            // The length is drawn from what is left after `at`, so the span never passes the end.
            return s.erase(at, Pick(s.size() - at + 1));
        }
        case 5: {
            what = "span repeated";
            const size_t at = Pick(s.size() + 1);
            // Up to 255 bytes, put in up to 50 times, so the text grows by at most 12750 bytes.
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
    // Values at the limits of number types: 1e400 is too large for a double and 1e-400 too small,
    // 4294967296 is one past 32 unsigned bits, and 2147483648 and -2147483649 lie just outside 32
    // signed bits.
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
    // 1e39 fits a double but not a float, so it turns infinite only when narrowed.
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
            // From 100 to 5099 levels, enough to try a reader that calls itself once per level.
            const size_t levels = 100 + Pick(5000);
            const bool arrays = Pick(2) == 0;
            std::string open, close;
            for (size_t i = 0; i < levels; ++i) {
                open += arrays ? "[" : "{\"k\": ";
                close += arrays ? "]" : "}";
            }
            const auto colons = findAll(s, ": ");
            if (colons.empty()) return open + "1" + close;
            // Two past the match is where the value starts.
            const size_t at = colons[Pick(colons.size())] + 2;
            // The nest takes over the value, and the old value gets the key "x": `"a": 5` becomes
            // `"a": [[1]], "x": 5`. The text stays well formed, so the reader meets the depth and
            // not a syntax error.
            return s.insert(at, open + "1" + close + ", \"x\": ");
        }
        case 1: {
            what = "number at the edge";
            std::vector<size_t> starts;
            for (size_t i = 0; i < s.size(); ++i) {
                // Only the first character of a run starts a number, so "12.5" gives one start. An
                // 'e' cannot start one, since it also occurs in words such as true. A number right
                // after a quote is left out, but the digit in "Item1" still counts.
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
            // The match is the key's closing quote, so the character before it is the key's last:
            // "id" may become "iq".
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
            // A string ends at the next quote, escaped or not; other plain values end at a comma,
            // brace or newline. For an array or object `end` stays at `at`, so the new value is
            // put in front of it and replaces nothing.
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
            // One past the opening quote, so the escape leads the path: "Prefabs/A" becomes
            // "../Prefabs/A".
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
            // 50000 to 249999 characters. The quote may be a closing one, and then the run lands
            // outside the string.
            return s.insert(quotes[Pick(quotes.size())] + 1,
                            std::string(50000 + Pick(200000), 'w'));
        }
        default: {
            what = "bad UTF-8 in a string";
            const auto quotes = findAll(s, "\"");
            if (quotes.empty()) return s;
            // The first is an overlong form of '/', the second an encoded surrogate followed by a
            // byte that UTF-8 never uses.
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
    // Without a newline this is `npos`, and the cases below then take the whole text as the
    // header.
    const size_t headerEnd = s.find('\n');
    static const char* const kCells[] = {"+1",          " 1",          "1 ",   "01", "-0", "1e3",
                                         "99999999999", "-2147483649", "0x10", "",   "-",  "１"};
    switch (Pick(7)) {
        case 0: {
            what = "column renamed";
            const auto tabs = findAll(s.substr(0, headerEnd), "\t");
            // The name after a tab is changed; the first column is reached only when the header
            // has no tabs.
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
            // The tab goes with its name, so "id\ttext\ttext_en" can become "id\ttext_en". The
            // rows keep their cells and are now one wider than the header.
            return s.erase(at, (next == std::string::npos ? s.size() : next) - at);
        }
        case 2: {
            what = "bad UTF-8 line";
            // Whole lines put in at a line start, possibly ahead of the header. The second ends in
            // a three-byte character that lacks its last byte.
            return s.insert(lines[Pick(lines.size())],
                            Pick(2) ? "\xFF\xFE\t\x80\n" : "a\t\xE3\x81\n");
        }
        case 3: {
            what = "very long line";
            // One time in three the line is 2 MiB long, otherwise 5000 to 104999 bytes. Made of
            // tabs, it is also a row with that many cells.
            const size_t n = Pick(3) == 0 ? (2u << 20) : 5000 + Pick(100000);
            return s + std::string(n, Pick(2) ? 'x' : '\t') + "\n";
        }
        case 4: {
            what = "cell in an odd number form";
            const auto tabs = findAll(s, "\t");
            if (tabs.empty()) return s;
            const size_t at = tabs[Pick(tabs.size())] + 1;
            // The cell ends at the next tab or newline, so the row keeps its number of cells.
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
    // The signature takes 8 bytes and the header chunk 25: length 4, type 4, data 13, checksum 4.
    // The fixed offsets below would miss in anything shorter.
    if (s.size() < 33) return Generic(s, what);
    auto put = [&](size_t at, std::uint32_t v) {
        // PNG numbers are stored high byte first: 8193, or 0x2001, is written as 00 00 20 01.
        for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
    };
    static const std::uint32_t kSides[] = {0,        1,        8193,       65535,
                                           1u << 20, 1u << 30, 0x7fffffff, 0xffffffff};
    switch (Pick(4)) {
        case 0:
            what = "header claims another size";
            // The width is at 16 and the height at 20. The chunk's own checksum is left as it was,
            // so a reader that verifies it can refuse before it looks at the size.
            put(16 + 4 * Pick(2), kSides[Pick(std::size(kSides))]);
            return s;
        case 1:
            what = "header form broken";
            // Bytes 24 to 28 hold the bit depth, colour type, compression, filter and interlace
            // method.
            s[24 + Pick(5)] = static_cast<char>(Pick(256));
            return s;
        case 2:
            what = "signature broken";
            s[Pick(8)] ^= 0x20;
            return s;
        default: {
            what = "picture data damaged";
            for (size_t i = 0, n = 1 + Pick(16); i < n; ++i) {
                // Begins behind the header chunk, so the signature and the claimed size stay right
                // and the damage is met later, in the chunks.
                const size_t at = 33 + Pick(s.size() - 33);
                s[at] = static_cast<char>(Pick(256));
            }
            return s;
        }
    }
}

std::string Mutator::Save(std::string s, std::string& what) {
    const auto lines = lineStarts(s);
    // Body lines: after the header, before the end line.
    const size_t first = lines.size() > 1 ? 1 : 0;
    const size_t last = lines.size() > 2 ? lines.size() - 2 : first;
    // With five lines the pick is 1, 2 or 3. With two it is the second line, and with one it is 0,
    // the header, which is why some cases test for 0.
    const size_t pick = first + Pick(last - first + 1);
    const size_t at = lines[pick];
    const std::string line = lineAt(s, at);
    const bool unique = Pick(2) == 0;
    static const char* const kValues[] = {"-1",
                                          "31",
                                          "7",
                                          "12",
                                          "2147483647",
                                          "-2147483648",
                                          "2147483648",
                                          "-2147483649",
                                          "99999999999999999999",
                                          "+5",
                                          " 5",
                                          "05",
                                          "5 ",
                                          "",
                                          "1e3",
                                          "0x10",
                                          "-0",
                                          "5.0",
                                          "\xEF\xBC\x95",
                                          "nan"};
    switch (Pick(10)) {
        case 0:
            what = "cut short";
            // Half the cuts fall cleanly between lines, the others at any byte. The result is not
            // sealed.
            return s.substr(0, Pick(2) == 0 ? at : Pick(s.size() + 1));
        case 1: {
            what = "bit flips, sealed again";
            const size_t header = s.find('\n') == std::string::npos ? 0 : s.find('\n') + 1;
            // Flips begin after the header, so the first line still reads and the damage is found
            // in the entries. A flip may also make or remove a tab or newline; `Seal` counts the
            // lines afterwards.
            for (size_t i = 0, n = 1 + Pick(4); i < n && s.size() > header; ++i)
                s[header + Pick(s.size() - header)] ^= static_cast<char>(1 << Pick(8));
            return Seal(s, unique);
        }
        case 2: {
            what = "line repeated";
            std::string copies;
            for (size_t i = 0, n = 1 + Pick(50); i < n; ++i) copies += line;
            s.insert(at, copies);
            // One time in three the old end line stays, with a count and checksum from before the
            // copies.
            if (Pick(3) == 0) return s;
            what += unique ? ", sealed again" : ", sealed again counting every line";
            return Seal(s, unique);
        }
        case 3: {
            what = "value out of range";
            const size_t tab = line.rfind('\t');
            if (tab == std::string::npos || pick == 0) return Seal(s + "Item1\t99\n", true);
            // Swaps what follows the last tab and spares the newline: for "Item1\t3\n", 8 bytes
            // with the tab at 5, the length is 8 - 5 - 1 - 1 = 1.
            s.replace(at + tab + 1, line.size() - tab - 1 - (line.back() == '\n'),
                      kValues[Pick(std::size(kValues))]);
            // Count and checksum are right again, so the value is what the reader has left to
            // object to.
            return Seal(s, true);
        }
        case 4: {
            what = "header damaged";
            static const char* const kHeaders[] = {"MWSAVE 0",         "MWSAVE 2",
                                                   "MWSAVE 999999999", "MWSAVE 9999999999",
                                                   "MWSAVE -1",        "MWSAVE",
                                                   "mwsave 1",         "MWSAVE  1",
                                                   "MWSAVE 1 ",        "\xEF\xBB\xBFMWSAVE 1",
                                                   "MWSAVE +1",        "MWSAVE 01"};
            const size_t end = s.find('\n');
            // The newline stays, so the first entry does not join the header.
            s.replace(0, end == std::string::npos ? s.size() : end,
                      kHeaders[Pick(std::size(kHeaders))]);
            // The checksum includes the header, so without sealing it no longer fits either.
            return Pick(2) == 0 ? Seal(s, true) : s;
        }
        case 5: {
            what = "huge";
            if (Pick(2) == 0) {
                // Bytes on disk, just over the limit or a few times it.
                const size_t n = (Pick(2) == 0 ? (1u << 20) + 1 : (1u << 20) + Pick(3u << 20));
                // Each padding key carries the text's length at that point, which grows with every
                // line, so no two are alike.
                std::string big = s;
                while (big.size() < n) big += "Pad" + std::to_string(big.size()) + "\t1\n";
                if (Pick(2) == 0) {
                    what += " file of real lines";
                    return big;
                }
                what += " file of real lines, sealed";
                return Seal(big, true);
            }
            // A hole: the file claims gigabytes and costs nothing.
            static const std::uint64_t kSizes[] = {(1u << 20) + 1, 1ull << 31, (1ull << 32) + 5,
                                                   1ull << 34};
            // The text is returned as it is; the larger size leaves only through `sparseSize_`.
            // `max` keeps it from falling below the text's own length. The size of 2^32 + 5 would
            // read as 5 if cut to 32 bits.
            sparseSize_ = std::max<std::uint64_t>(kSizes[Pick(std::size(kSizes))], s.size());
            what += " sparse file of " + std::to_string(sparseSize_) + " bytes";
            return s;
        }
        case 6: {
            what = "key damaged, sealed again";
            static const char* const kKeys[] = {"bad\\q",   "tail\\",    "",          "\xC0\xAF",
                                                "nul\0key", "two\ttabs", "Item0",     "Item7",
                                                "Item-1",   "\\n",       "ItemCount "};
            const size_t tab = line.rfind('\t');
            // One key in four is 1000 to 100999 characters long.
            const std::string key = Pick(4) == 0 ? std::string(1000 + Pick(100000), 'k')
                                                 : kKeys[Pick(std::size(kKeys))];
            if (tab == std::string::npos || pick == 0) return Seal(s + key + "\t1\n", true);
            // Replaces only what stands before the last tab, so the value keeps its place. A key
            // with a tab of its own gives a line with two.
            s.replace(at, tab, key);
            return Seal(s, true);
        }
        case 7: {
            what = "end line damaged";
            const size_t end = s.rfind("\n#end ");
            // This is the text without its end line, newline kept, so each variant below can add
            // an end line of its own.
            const std::string sealed = end == std::string::npos ? s : s.substr(0, end + 1);
            switch (Pick(6)) {
                case 0:
                    // The count is larger than 64 bits can hold.
                    return sealed + "#end 99999999999999999999 00000000\n";
                case 1:
                    return sealed + "#end -1 00000000\n";
                case 2: {
                    std::string up = Seal(sealed, true);
                    // The checksum is what follows the last space. Digits and the newline pass
                    // through `toupper` unchanged, so only the letters a to f differ.
                    for (size_t i = up.rfind(' ') + 1; i < up.size(); ++i)
                        up[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(up[i])));
                    return up;
                }
                case 3: {
                    std::string cut = Seal(sealed, true);
                    // Takes off just the newline after the checksum, as if the last byte had not
                    // reached the disk.
                    cut.pop_back();
                    return cut;
                }
                case 4:
                    // The end line is right for what stands before it; the added line is not
                    // covered by it.
                    return Seal(sealed, true) + "Extra\t1\n";
                default:
                    // Two complete saves, one behind the other, each with a valid end line.
                    return Seal(sealed, true) + Seal(sealed, true);
            }
        }
        case 8: {
            what = "many entries, sealed again";
            std::string more;
            // From 1000 to 60999 entries; the running number keeps their keys apart.
            for (size_t i = 0, n = 1000 + Pick(60000); i < n; ++i)
                more += "Extra" + std::to_string(i) + "\t" + std::to_string(Pick(3)) + "\n";
            // They go in before the chosen line and so ahead of any end line; `Seal` would drop
            // them behind one.
            s.insert(at, more);
            return Seal(s, true);
        }
        default: {
            what = "CR LF line ends";
            std::string crlf;
            // `Seal` still finds the old end line, because the '\r' comes before the '\n' it looks
            // for. The sealed text then has CR LF in its body and a plain newline after the new
            // end line, and each value carries a trailing '\r'.
            for (char c : s) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
            if (Pick(2) == 0) return crlf;
            what += ", sealed again";
            return Seal(crlf, true);
        }
    }
}

std::string Mutator::Script(std::string s, std::string& what) {
    const auto lines = lineStarts(s);
    const size_t at = lines[Pick(lines.size())];
    const std::string line = lineAt(s, at);
    static const char* const kNumbers[] = {
        "+5",       " 5",     "05",    "-1",   "1e3",          "nan",
        "inf",      "-inf",   "",      "0x10", "2147483648",   "-2147483649",
        "10000001", "100001", "1e308", "-0",   "\xEF\xBC\x95", "0.5"};
    static const char* const kLines[] = {"tapxy 1e308 0",
                                         "tapxy nan nan",
                                         "tapxy -100001 0",
                                         "seconds -1",
                                         "frames -5",
                                         "frames 0",
                                         "set int Item1 99",
                                         "set int Item1 -1",
                                         "set int ItemCount 7",
                                         "set int ItemCount -3",
                                         "set flag GameStart 2",
                                         "give 99",
                                         "give -1",
                                         "give 0",
                                         "expect slot 7 1",
                                         "expect slot 0 1",
                                         "expect room -1",
                                         "expect int ItemCount x",
                                         "ad bogus",
                                         "screenshot ../x",
                                         "screenshot /tmp/x",
                                         "screenshot",
                                         "tap",
                                         "tap \xC0\xAF",
                                         "background",
                                         "foreground",
                                         "expect scene",
                                         "set int",
                                         "expect flag",
                                         "settle settle"};
    switch (Pick(8)) {
        case 0:
            what = "line dropped";
            // The newline goes with the line, so no blank line is left.
            return s.erase(at, line.size());
        case 1: {
            what = "line repeated";
            std::string copies;
            for (size_t i = 0, n = 1 + Pick(20); i < n; ++i) copies += line;
            return s.insert(at, copies);
        }
        case 2: {
            what = "lines swapped";
            std::vector<std::string> all;
            for (size_t start : lines) all.push_back(lineAt(s, start));
            // The last line may lack its newline; without this it would run into the next one
            // after a swap. "a\nb" can become "b\na\n".
            if (!all.back().empty() && all.back().back() != '\n') all.back() += '\n';
            // Both draws may name the same line, which leaves the order as it was.
            std::swap(all[Pick(all.size())], all[Pick(all.size())]);
            std::string out;
            for (auto& l : all) out += l;
            return out;
        }
        case 3: {
            what = "argument in an odd form";
            std::vector<size_t> numbers;
            for (size_t i = 1; i < s.size(); ++i) {
                // Only a digit right after a space counts, so the 1 of "Item1" and the 1 of "-1"
                // are passed over. The loop starts at 1 because it looks one character back.
                if (s[i] >= '0' && s[i] <= '9' && s[i - 1] == ' ') numbers.push_back(i);
            }
            if (numbers.empty()) return s;
            const size_t from = numbers[Pick(numbers.size())];
            size_t end = from;
            while (end < s.size() && s[end] != ' ' && s[end] != '\n') ++end;
            // Takes the whole word up to a space or newline, not just its digits.
            return s.replace(from, end - from, kNumbers[Pick(std::size(kNumbers))]);
        }
        case 4: {
            what = "command misspelt";
            // Notes and blank lines hold no command.
            if (line.empty() || line[0] == '#' || line[0] == '\n') return s;
            // The letter falls before the first space: for "frames 5\n", among the first 6
            // characters. In a line without a space `find` gives `npos`, and `min` falls back to
            // the line's length.
            s[at + Pick(std::min<size_t>(line.find(' '), line.size()))] =
                static_cast<char>('a' + Pick(26));
            return s;
        }
        case 5: {
            what = "very long line";
            // 5000 to 204999 characters, either one endless word or nothing but spaces.
            const std::string word(5000 + Pick(200000), Pick(2) == 0 ? 'w' : ' ');
            static const char* const kVerbs[] = {"tap ",    "expect text ", "screenshot ",
                                                 "frames ", "# ",           ""};
            return s.insert(at, kVerbs[Pick(std::size(kVerbs))] + word + "\n");
        }
        case 6: {
            what = "control bytes or bad UTF-8 in a line";
            static const char* const kBytes[] = {"\r",       "\t",      "\xFF",
                                                 "\xC0\xAF", "\x1B[2J", "\xED\xA0\x80"};
            s.insert(at + Pick(line.size() + 1), kBytes[Pick(std::size(kBytes))]);
            // Added as a counted string, since a zero byte in the table above would end its entry.
            // The first insertion only made the text longer, so the offset still lies within it.
            if (Pick(4) == 0) s.insert(at + Pick(line.size() + 1), std::string(1, '\0'));
            return s;
        }
        default:
            what = "odd command inserted";
            // Goes in as a line of its own ahead of the chosen one, which stays whole.
            return s.insert(at, std::string(kLines[Pick(std::size(kLines))]) + "\n");
    }
}

}  // namespace game::endurance
