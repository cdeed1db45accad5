/*
 * Turns the command line into an `Options` value, or into one message that says what is wrong.
 * `Parse` walks the words from left to right, and the small parsers above it check sizes and
 * rectangles against fixed limits. Rules that involve several options are applied after the walk,
 * so the order in which they are given does not matter.
 */
#include "app/Options.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <utility>

#include "runtime/Numbers.h"

namespace game {

namespace {

std::string inQuotes(std::string_view v) {
    return "\"" + std::string(v) + "\"";
}

// A script must be a file that can be read to its end: not a folder, pipe or device.
std::optional<std::string> checkScript(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With `ec` passed, a failed lookup throws nothing and shows in the status instead. Links are
    // followed, so a link to a regular file is accepted.
    const fs::file_status st = fs::status(file, ec);
    if (!fs::exists(st)) return "--script " + inQuotes(file) + ": there is no such file";
    if (fs::is_directory(st)) return "--script " + inQuotes(file) + ": is a folder, not a script";
    if (!fs::is_regular_file(st)) return "--script " + inQuotes(file) + ": is not a regular file";
    return std::nullopt;
}

// "WxH" with each side a whole number within [lo, hi].
std::optional<std::pair<int, int>> parseSize(std::string_view v, int64_t lo, int64_t hi) {
    // Splits at the first x of either case: "540x960" gives "540" and "960". Both halves must
    // parse within the limits, or the whole size is refused.
    const size_t x = v.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = rt::parseInteger(v.substr(0, x), lo, hi);
    const auto h = rt::parseInteger(v.substr(x + 1), lo, hi);
    if (!w || !h) return std::nullopt;
    return std::pair{static_cast<int>(*w), static_cast<int>(*h)};
}

// "X,Y,W,H" of whole, non-negative numbers, the width and height above 0.
std::optional<std::array<float, 4>> parseRect(std::string_view v) {
    std::array<float, 4> out{};
    for (size_t k = 0; k < 4; ++k) {
        // The last field takes all the remaining text, so anything after a fourth number has to
        // get past the number parser too. From "0,102,1170,2289" the passes take 0, 102, 1170 and
        // 2289.
        const size_t comma = k < 3 ? v.find(',') : v.size();
        if (comma == std::string_view::npos) return std::nullopt;
        // A position may be 0, a width or height may not. The upper limit of 65536 is small enough
        // for a float to hold each value exactly.
        const auto n = rt::parseInteger(v.substr(0, comma), k < 2 ? 0 : 1, 65536);
        if (!n) return std::nullopt;
        out[k] = static_cast<float>(*n);
        // After the last field `comma + 1` is one past the end, and removing more than the view
        // holds is undefined; `min` prevents that.
        v.remove_prefix(std::min(v.size(), comma + 1));
    }
    return out;
}

}  // namespace

const char* Options::Usage() {
    return "usage: midnight-ward [--lang NAME] [--save-dir DIR] [--assets DIR] [--window WxH]\n"
           "                     [--scene NAME] [--headless] [--script FILE]\n"
           "                     [--screenshot-dir DIR] [--max-frames N]\n"
           "                     [--screen WxH] [--safe-area X,Y,W,H]\n";
}

// Fills `o` as it goes, so after an error it holds the options read so far. When an option is
// repeated, the later value wins. `--help` only sets a flag: the words after it are still checked.
std::optional<std::string> Options::Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Every value is a word of its own and not empty: `--script ""` is a mistake, not
        // "no script".
        auto value = [&](std::string& out) -> std::optional<std::string> {
            if (i + 1 >= argc) return std::string(arg) + " needs a value";
            // Moves the loop's own index, so the value is not read again as an option. It is taken
            // whatever it looks like: "--lang --headless" sets the language to "--headless".
            out = argv[++i];
            if (out.empty()) return std::string(arg) + " needs a value, not an empty one";
            return std::nullopt;
        };
        std::optional<std::string> err;
        if (arg == "--lang")
            err = value(o.lang);
        else if (arg == "--save-dir")
            err = value(o.saveDir);
        else if (arg == "--assets")
            err = value(o.assetsDir);
        else if (arg == "--scene")
            err = value(o.scene);
        else if (arg == "--script") {
            // Returns at once on a missing value; the check on the next line would otherwise
            // overwrite that message.
            if ((err = value(o.script))) return err;
            err = checkScript(o.script);
        } else if (arg == "--screenshot-dir")
            err = value(o.screenshotDir);
        else if (arg == "--headless")
            o.headless = true;
        else if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--window") {
            std::string v;
            if ((err = value(v))) return err;
            const auto size = parseSize(v, 64, 16384);
            if (!size) {
                return "--window " + inQuotes(v) +
                       ": wants WxH, for example 540x960 (each from 64 to 16384)";
            }
            o.windowW = size->first;
            o.windowH = size->second;
        } else if (arg == "--screen") {
            std::string v;
            if ((err = value(v))) return err;
            const auto size = parseSize(v, 64, 8192);
            if (!size) {
                return "--screen " + inQuotes(v) +
                       ": wants WxH in pixels, for example 1170x2532 (each from 64 to 8192)";
            }
            o.screenW = size->first;
            o.screenH = size->second;
        } else if (arg == "--safe-area") {
            std::string v;
            if ((err = value(v))) return err;
            const auto r = parseRect(v);
            if (!r) {
                return "--safe-area " + inQuotes(v) +
                       ": wants X,Y,W,H in pixels from the bottom-left, for example "
                       "0,102,1170,2289";
            }
            o.hasSafeArea = true;
            o.safeX = (*r)[0];
            o.safeY = (*r)[1];
            o.safeW = (*r)[2];
            o.safeH = (*r)[3];
        } else if (arg == "--max-frames") {
            std::string v;
            if ((err = value(v))) return err;
            const auto n = rt::parseInteger(v, 0, kMaxFrames);
            if (!n) {
                return "--max-frames " + inQuotes(v) + ": wants a whole number from 0 to " +
                       std::to_string(kMaxFrames);
            }
            o.maxFrames = *n;
        } else {
            return "unknown option " + std::string(arg);
        }
        if (err) return err;
    }
    if (o.hasSafeArea) {
        // Uses the same 1080x1920 fallback as `RunGame`, so the rectangle is tested against the
        // screen the run will have. On 1170x2532, "0,102,1170,2289" fits: 0 + 1170 just reaches
        // the right edge, which is allowed, and 102 + 2289 = 2391 stays below 2532. Without
        // `--screen` it is refused, as 1170 exceeds 1080.
        const int sw = o.screenW > 0 ? o.screenW : 1080, sh = o.screenH > 0 ? o.screenH : 1920;
        if (o.safeX + o.safeW > static_cast<float>(sw) ||
            o.safeY + o.safeH > static_cast<float>(sh))
            return "--safe-area must lie inside the screen (" + std::to_string(sw) + "x" +
                   std::to_string(sh) + ")";
    }
    if (!o.script.empty() && !o.headless) {
        // Scripts drive the fixed clock; a window would run on real time.
        o.headless = true;
    }
    return std::nullopt;
}

}  // namespace game
