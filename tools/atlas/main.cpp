// mw-atlas-pack: packs the PNG pictures of one atlas into pages plus an index for the game.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/atlas/AtlasBuilder.h"
#include "tools/atlas/AtlasError.h"

namespace {

const char* kUsage =
    "usage: mw-atlas-pack [options] <out-base> <picture.png>... [@list-file]...\n"
    "Writes <out-base>.<n>.png pages and <out-base>.atlas.json. A picture's sprite name is its\n"
    "file name without the extension. A @list-file names more pictures, one a line.\n"
    "options:\n"
    "  --atlas PATH     resource path written into the index (default: the base's file name)\n"
    "  --density D      picture pixels per design pixel (default 1)\n"
    "  --max-size N     largest page side in pixels (default 4096)\n"
    "  --padding N      pixels of repeated edge around each sprite (default 2)\n"
    "  --views FILE     \"sprite<TAB>view\" lines: each view's sprites get pages of their own\n"
    "                   (an empty view, or a sprite not listed, is shared)\n"
    "  --verbose        print what was written\n";

// std::stoi stops at the first character that is no digit, so the count of characters used is
// compared with the whole length: for "12px" it uses 2 of 4 and the value is refused. Text without
// a number and numbers beyond int throw inside the try, and end at the same message.
int toInt(const std::string& opt, const std::string& v) {
    try {
        size_t used = 0;
        const int n = std::stoi(v, &used);
        if (used == v.size()) return n;
    } catch (const std::exception&) {
    }
    throw atlas::AtlasError("option " + opt + " wants a whole number, not \"" + v + "\"");
}

}  // namespace

int main(int argc, char** argv) {
    try {
        atlas::AtlasOptions o;
        bool verbose = false;
        bool atlasGiven = false;
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            // Takes the next argument as the option's value. It captures the loop's `i` by
            // reference and advances it, so the loop does not see the value again as an argument
            // of its own.
            auto value = [&]() -> std::string {
                if (i + 1 >= argc) throw atlas::AtlasError("option " + a + " wants a value");
                return argv[++i];
            };
            if (a == "--help" || a == "-h") {
                std::cout << kUsage;
                return 0;
            } else if (a == "--atlas") {
                o.atlasPath = value();
                atlasGiven = true;
            } else if (a == "--density") {
                const std::string v = value();
                char* end = nullptr;
                o.density = std::strtod(v.c_str(), &end);
                // Refuses text without a number, text with something after the number, and numbers
                // that are not above zero. The test is written as a negation so that NaN, which
                // compares false with everything, is refused too.
                if (end == v.c_str() || *end != '\0' || !(o.density > 0)) {
                    throw atlas::AtlasError("option --density wants a positive number, not \"" + v +
                                            "\"");
                }
            } else if (a == "--max-size") {
                o.maxPage = toInt(a, value());
                if (o.maxPage < 1) throw atlas::AtlasError("--max-size must be at least 1");
            } else if (a == "--padding") {
                o.padding = toInt(a, value());
                if (o.padding < 0) throw atlas::AtlasError("--padding must not be negative");
            } else if (a == "--views") {
                const std::string file = value();
                std::ifstream in(file);
                if (!in) throw atlas::AtlasError("cannot read views file " + file);
                int n = 0;
                for (std::string line; std::getline(in, line);) {
                    ++n;
                    // std::getline strips only the newline, so a list with Windows line ends would
                    // otherwise leave a carriage return at the end of each view name.
                    if (!line.empty() && line.back() == '\r') line.pop_back();
                    if (line.empty()) continue;
                    const size_t tab = line.find('\t');
                    // A tab in first place would mean an empty sprite name. A tab in last place is
                    // fine: substr(tab + 1) then gives an empty view, which marks the sprite as
                    // shared.
                    if (tab == std::string::npos || tab == 0) {
                        throw atlas::AtlasError(file + ":" + std::to_string(n) +
                                                ": expected \"sprite<TAB>view\"");
                    }
                    // A sprite listed twice takes the view of its later line.
                    o.views[line.substr(0, tab)] = line.substr(tab + 1);
                }
            } else if (a == "--verbose") {
                verbose = true;
            } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
                // Only arguments that begin with two dashes are refused here. One with a single
                // dash falls through and is taken as the base or as a picture.
                throw atlas::AtlasError("unknown option " + a);
            } else if (a[0] == '@') {
                // List files may stand anywhere among the arguments, even before the output base,
                // since they add to the pictures without touching it. Blank lines are skipped.
                std::ifstream list(a.substr(1));
                if (!list) throw atlas::AtlasError("cannot read list file " + a.substr(1));
                for (std::string line; std::getline(list, line);) {
                    if (!line.empty() && line.back() == '\r') line.pop_back();
                    if (!line.empty()) o.pictures.push_back(line);
                }
            } else if (o.outBase.empty()) {
                // The first plain argument is the output base and the later ones are pictures, so
                // their order matters.
                o.outBase = a;
            } else {
                o.pictures.push_back(a);
            }
        }
        if (o.outBase.empty()) {
            // Status 2 tells a call without an output base from a failure while packing, which
            // ends with 1.
            std::cerr << kUsage;
            return 2;
        }
        // Worked out after the loop, since --atlas may come before or after the base. For a base
        // "out/ui/items" the path becomes "items".
        if (!atlasGiven) {
            const size_t slash = o.outBase.find_last_of('/');
            o.atlasPath = slash == std::string::npos ? o.outBase : o.outBase.substr(slash + 1);
        }
        const auto r = atlas::AtlasBuilder::build(o);
        if (verbose) {
            std::cout << "mw-atlas-pack: " << o.atlasPath << ": " << r.sprites << " sprites on "
                      << r.pages.size() << " page(s)";
            for (const auto& p : r.pages) std::cout << " " << p.w << "x" << p.h;
            std::cout << "\n";
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "mw-atlas-pack: error: " << e.what() << "\n";
        return 1;
    }
}
