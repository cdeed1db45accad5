// Explores every reachable state of the game from a fresh save and reports its dead ends.
//
//   prove [--max-states N] [--max-seconds S] [--jobs N] [--goal FLAG] [--assets DIR]
//         [--show-paths N] [--rebuild-every-move] [--progress] [--trace] [--start-save FILE]
//         [--no-remember] [--max-memory MB] [--layer-keys N]
//
// An interrupt (Ctrl-C) or SIGTERM stops the search as the bound does and reports what it found.
// Exit status: 0 when no reachable state is a dead end, 1 when one is, 2 on a usage error or
// a game that does not start. docs/prove.md explains the search and its figures.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "runtime/Numbers.h"
#include "tools/prove/Prover.h"

int main(int argc, char** argv) {
    game::prove::Prover::Options o;
    o.assets = MW_PROVE_ASSETS;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "prove: %s wants a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        auto number = [&](long max) -> long {
            const std::string v = value();
            auto n = rt::parseInteger(v, 0, max);
            if (!n) {
                std::fprintf(stderr, "prove: %s \"%s\": wants a whole number from 0 to %ld\n",
                             a.c_str(), v.c_str(), max);
                std::exit(2);
            }
            return static_cast<long>(*n);
        };
        if (a == "--max-states") {
            o.maxStates = number(100000000);
        } else if (a == "--max-seconds") {
            o.maxSeconds = number(100000000);
        } else if (a == "--max-memory") {
            o.maxMemoryMb = number(100000000);
        } else if (a == "--jobs") {
            o.jobs = static_cast<int>(number(256));
            if (o.jobs < 1) o.jobs = 1;
        } else if (a == "--goal") {
            o.goalFlag = value();
        } else if (a == "--start-save") {
            o.startSave = value();
        } else if (a == "--assets") {
            o.assets = value();
        } else if (a == "--show-paths") {
            o.showPaths = static_cast<int>(number(100000));
        } else if (a == "--rebuild-every-move") {
            o.rebuildEveryMove = true;
        } else if (a == "--no-remember") {
            o.remember = false;
        } else if (a == "--progress") {
            o.progress = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--layer-keys") {
            o.layerKeys = static_cast<int>(number(1000000));
        } else {
            std::fprintf(stderr, "prove: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    game::prove::Prover::StopOnInterrupt();
    game::prove::Prover prover(o);
    if (!prover.Run()) {
        std::fprintf(stderr,
                     "prove: the search could not run (the game scene did not start from %s, "
                     "or the start save could not be read)\n",
                     o.assets.c_str());
        return 2;
    }
    prover.Report(std::cout);
    if (!prover.figures().deadEnds.empty()) return 1;
    return prover.figures().workerFailed ? 2 : 0;
}
