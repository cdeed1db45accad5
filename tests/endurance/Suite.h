// The damaged-assets endurance suite: many damaged copies of the built assets, each run in a
// process of its own, counted by how the process ended.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/AssetCopy.h"

namespace game::endurance {

/// Runs the cases and prints the figures. A case passes when the run ends normally: the game
/// ran (with the damaged piece or without it, a message naming the file when anything was
/// reported) or refused to start with a message naming the file (exit status 2). Aborts,
/// stack overflows, hangs, killed runs, sanitizer reports and messages that do not name the
/// damaged file are failures.
class Suite {
  public:
    struct Options {
        std::string self;    ///< this program, run again for each case
        std::string assets;  ///< the pristine built assets
        int casesPerKind = 200;
        std::uint64_t seed = 1;
        int jobs = 4;
        double timeoutSeconds = 60;
        std::vector<std::string> kinds;  ///< empty: all
        std::string only;                ///< "kind:index": that one case
        std::string keepDir;             ///< where failing damaged files are kept
    };

    explicit Suite(Options o);
    /// Runs everything; returns the process exit status (0 when every case passed).
    int Run();

  private:
    struct Case {
        std::string kind;
        int index = 0;
        std::string file;  ///< relative to the assets folder
        std::string damage;
        std::string outcome;
        std::string detail;
        double seconds = 0;
    };
    struct Kind {
        std::string name;
        std::vector<std::string> files;
    };

    void Prepare();
    void RunCase(Case& c, test::AssetCopy& copy);
    static bool IsFailure(const std::string& outcome);

    Options o_;
    std::vector<Kind> kinds_;
    std::vector<std::string> animated_;  ///< templates with animation clips
    std::string work_;
    std::mutex baselineMutex_;
    std::map<std::vector<std::string>, std::vector<std::string>> baselines_;
};

}  // namespace game::endurance
