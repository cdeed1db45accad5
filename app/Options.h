#pragma once

#include <optional>
#include <string>

namespace game {

/// Command-line options of midnight-ward.
struct Options {
    /// The most frames --max-frames may ask for (the frame loop counts in int).
    static constexpr long long kMaxFrames = 2147483647;

    std::string lang;
    std::string saveDir;
    std::string assetsDir;
    int windowW = 540, windowH = 960;
    std::string scene;
    bool headless = false;
    std::string script;
    /// Empty: screenshots go to the player's pictures folder (never the current folder).
    std::string screenshotDir;
    long long maxFrames = -1;
    bool help = false;
    // A simulated device screen (pixels) and its safe area (x, y from the bottom-left, w, h).
    int screenW = 0, screenH = 0;
    bool hasSafeArea = false;
    float safeX = 0, safeY = 0, safeW = 0, safeH = 0;

    /// Parses argv; returns an error text, naming the option and the value, for an unknown
    /// option, a missing or empty value, a number out of range or a script that is not a file.
    static std::optional<std::string> Parse(int argc, char** argv, Options& out);
    static const char* Usage();
};

}  // namespace game
