#include "app/Options.h"

#include <cstdio>
#include <string_view>

namespace game {

const char* Options::Usage() {
    return "usage: midnight-ward [--lang NAME] [--save-dir DIR] [--assets DIR] [--window WxH]\n"
           "                     [--scene NAME] [--headless] [--script FILE]\n"
           "                     [--screenshot-dir DIR] [--max-frames N]\n";
}

std::optional<std::string> Options::Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string& out) -> std::optional<std::string> {
            if (i + 1 >= argc) return std::string(arg) + " needs a value";
            out = argv[++i];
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
        else if (arg == "--script")
            err = value(o.script);
        else if (arg == "--screenshot-dir")
            err = value(o.screenshotDir);
        else if (arg == "--headless")
            o.headless = true;
        else if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--window") {
            std::string v;
            if ((err = value(v))) return err;
            int w = 0, h = 0;
            char x = 0, extra = 0;
            if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 ||
                (x != 'x' && x != 'X') || w < 64 || h < 64 || w > 16384 || h > 16384) {
                return "--window wants WxH, for example 540x960";
            }
            o.windowW = w;
            o.windowH = h;
        } else if (arg == "--max-frames") {
            std::string v;
            if ((err = value(v))) return err;
            char* end = nullptr;
            o.maxFrames = std::strtoll(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || o.maxFrames < 0)
                return "--max-frames wants a whole number";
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
