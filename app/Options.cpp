#include "app/Options.h"

#include <filesystem>
#include <string_view>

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
    const fs::file_status st = fs::status(file, ec);
    if (!fs::exists(st)) return "--script " + inQuotes(file) + ": there is no such file";
    if (fs::is_directory(st)) return "--script " + inQuotes(file) + ": is a folder, not a script";
    if (!fs::is_regular_file(st)) return "--script " + inQuotes(file) + ": is not a regular file";
    return std::nullopt;
}

}  // namespace

const char* Options::Usage() {
    return "usage: midnight-ward [--lang NAME] [--save-dir DIR] [--assets DIR] [--window WxH]\n"
           "                     [--scene NAME] [--headless] [--script FILE]\n"
           "                     [--screenshot-dir DIR] [--max-frames N]\n";
}

std::optional<std::string> Options::Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Every value is a word of its own and not empty: `--script ""` is a mistake, not
        // "no script".
        auto value = [&](std::string& out) -> std::optional<std::string> {
            if (i + 1 >= argc) return std::string(arg) + " needs a value";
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
            const size_t x = v.find_first_of("xX");
            const auto w = x == std::string::npos
                               ? std::nullopt
                               : rt::parseInteger(std::string_view(v).substr(0, x), 64, 16384);
            const auto h = x == std::string::npos
                               ? std::nullopt
                               : rt::parseInteger(std::string_view(v).substr(x + 1), 64, 16384);
            if (!w || !h) {
                return "--window " + inQuotes(v) +
                       ": wants WxH, for example 540x960 (each from 64 to 16384)";
            }
            o.windowW = static_cast<int>(*w);
            o.windowH = static_cast<int>(*h);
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
    if (!o.script.empty() && !o.headless) {
        // Scripts drive the fixed clock; a window would run on real time.
        o.headless = true;
    }
    return std::nullopt;
}

}  // namespace game
