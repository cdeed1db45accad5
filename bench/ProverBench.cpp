// The prover on the real game: how fast it expands states and how much it keeps for each. One
// job, so that the figure is the search's and the game's, not the machine's core count.
#include <benchmark/benchmark.h>

#include "tools/prove/Prover.h"

namespace {

void BM_ProveFirstStates(benchmark::State& state) {
    long expanded = 0, states = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        game::prove::Prover::Options o;
        o.assets = MW_BENCH_ASSETS;
        o.maxStates = state.range(0);
        game::prove::Prover p(o);
        if (!p.Run()) {
            state.SkipWithError("the game did not start");
            return;
        }
        expanded += p.figures().expanded;
        states = p.figures().states;
        bytes = p.HeldBytes();
    }
    state.counters["expansions/s"] =
        benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
    state.counters["bytes/state"] = static_cast<double>(bytes) / static_cast<double>(states);
}
BENCHMARK(BM_ProveFirstStates)->Arg(20000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
