#pragma once

#include <optional>
#include <string>

namespace game {

/// Command-line options of midnight-ward.
struct Options {
    std::string lang;
    std::string saveDir;
    std::string assetsDir;
    int windowW = 540, windowH = 960;
    std::string scene;
    bool headless = false;
    std::string script;
    std::string screenshotDir = ".";
    long long maxFrames = -1;
    bool help = false;

    /// Parses argv; returns an error text for an unknown option or a bad value.
    static std::optional<std::string> Parse(int argc, char** argv, Options& out);
    static const char* Usage();
};

}  // namespace game
