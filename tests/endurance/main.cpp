// mw_endurance: runs the game's loaders against many damaged copies of the built assets and
// prints how the runs ended. Also the child side of each case (--child …).
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "tests/endurance/ChildCase.h"
#include "tests/endurance/Suite.h"

namespace {
const char* const kUsage =
    "usage: mw_endurance [--cases N] [--seed S] [--jobs J] [--timeout SECONDS] [--for SECONDS]\n"
    "                    [--kinds templates,scenes,clips,tables,settings,atlases,pictures,saves,\n"
    "                             scripts]\n"
    "                    [--only KIND:INDEX] [--keep DIR] [--assets DIR] [--scripts DIR]\n"
    "                    [--verbose]\n";
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!args.empty() && args[0] == "--child") {
#if !defined(__SANITIZE_ADDRESS__)
        // Without the sanitizers' own bound: an allocation past 4 GB fails instead of
        // taking the machine.
        const rlimit limit{4ull << 30, 4ull << 30};
        setrlimit(RLIMIT_AS, &limit);
#endif
        return game::endurance::ChildCase::Run({args.begin() + 1, args.end()});
    }
    game::endurance::Suite::Options o;
    o.self = "/proc/self/exe";
    o.assets = MW_TEST_ASSETS;
    o.scripts = MW_SOURCE_DIR "/tests/scripts";
    for (size_t i = 0; i < args.size(); ++i) {
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) {
                std::cerr << args[i] << " needs a value\n" << kUsage;
                exit(2);
            }
            return args[++i];
        };
        try {
            if (args[i] == "--cases")
                o.casesPerKind = std::stoi(value());
            else if (args[i] == "--seed")
                o.seed = std::stoull(value());
            else if (args[i] == "--jobs")
                o.jobs = std::stoi(value());
            else if (args[i] == "--timeout")
                o.timeoutSeconds = std::stod(value());
            else if (args[i] == "--for")
                o.budgetSeconds = std::stod(value());
            else if (args[i] == "--only")
                o.only = value();
            else if (args[i] == "--keep")
                o.keepDir = value();
            else if (args[i] == "--assets")
                o.assets = value();
            else if (args[i] == "--scripts")
                o.scripts = value();
            else if (args[i] == "--verbose")
                o.verbose = true;
            else if (args[i] == "--kinds") {
                const std::string list = value();
                for (size_t s = 0, e; s <= list.size(); s = e + 1) {
                    e = list.find(',', s);
                    if (e == std::string::npos) e = list.size();
                    o.kinds.push_back(list.substr(s, e - s));
                }
            } else {
                std::cerr << "unknown option " << args[i] << "\n" << kUsage;
                return 2;
            }
        } catch (const std::exception&) {
            std::cerr << args[i - 1] << " wants a number\n" << kUsage;
            return 2;
        }
    }
    // Each case runs this program again: resolve the link now, for the children.
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) o.self.assign(self, static_cast<size_t>(n));
    // Children run under the sanitizers with a bound on memory, so that an unbounded
    // allocation ends as a report instead of taking the machine.
    setenv("ASAN_OPTIONS", "hard_rss_limit_mb=3000:allocator_may_return_null=0:detect_leaks=1", 0);
    try {
        return game::endurance::Suite(o).Run();
    } catch (const std::exception& e) {
        // The suite could not be set up (no temporary folder, the seed saves not played).
        std::cerr << "mw_endurance: " << e.what() << "\n";
        return 2;
    }
}
