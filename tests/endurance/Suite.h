// The damaged-assets endurance suite: many damaged copies of the built assets, each run in a
// process of its own, counted by how the process ended.
#pragma once

#include <cstdint>
#include <functional>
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
/// damaged file are failures. For saves, a damaged save must also be kept aside whole, and no
/// copy kept earlier may change; a driver script may also end with an expectation it names
/// that the damaged script no longer meets (exit status 1).
class Suite {
  public:
    struct Options {
        std::string self;     ///< this program, run again for each case
        std::string assets;   ///< the pristine built assets
        std::string scripts;  ///< the driver scripts: seeds of the scripts and saves kinds
        int casesPerKind = 200;
        std::uint64_t seed = 1;
        int jobs = 4;
        double timeoutSeconds = 60;
        double budgetSeconds = 0;        ///< after this long no new case starts (0: no limit)
        std::vector<std::string> kinds;  ///< empty: all
        std::string only;                ///< "kind:index": that one case
        std::string keepDir;             ///< where failing damaged files are kept
        bool verbose = false;            ///< a line for every case, not only the failing ones
    };

    explicit Suite(Options o);
    /// Runs everything; returns the process exit status (0 when every case passed).
    int Run();

  private:
    struct Case {
        std::string kind;
        int index = 0;
        std::uint64_t seed = 0;  ///< 0: the run's seed (a kept regression case has its own)
        std::string file;        ///< relative to the assets folder
        std::string damage;
        std::string outcome;
        std::string detail;
        double seconds = 0;
    };
    struct Kind {
        std::string name;
        std::vector<std::string> files;
    };

    struct Baseline {
        std::vector<std::string> lines;
        double seconds = 0;
    };

    void Prepare();
    void MakeSaveSeeds(const std::vector<std::string>& names);
    void RunCase(Case& c, test::AssetCopy& copy);
    /// What the same run writes on pristine inputs, made once per key by `run`.
    Baseline BaselineFor(const std::vector<std::string>& key, const std::function<Baseline()>& run);
    static bool IsFailure(const std::string& outcome);

    Options o_;
    std::vector<Kind> kinds_;
    std::vector<std::string> animated_;  ///< templates with animation clips
    std::string work_;
    std::mutex baselineMutex_;
    std::map<std::vector<std::string>, Baseline> baselines_;
};

}  // namespace game::endurance
