// Process start to the first rendered title frame, headless: the whole executable is run, so
// the figure includes loading SDL, the fonts, the atlases and the boot scene.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_ProcessStartToFirstTitleFrame(benchmark::State& state) {
    const std::string dir = (std::filesystem::temp_directory_path() / "mw-bench-start").string();
    std::filesystem::create_directories(dir);
    for (auto _ : state) {
        std::filesystem::remove(dir + "/save.dat");
        const pid_t pid = fork();
        if (pid == 0) {
            execl(MW_BENCH_GAME, MW_BENCH_GAME, "--headless", "--save-dir", dir.c_str(),
                  "--screenshot-dir", dir.c_str(), "--script", MW_BENCH_DIR "/title_frame.mws",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("the game did not reach the title");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProcessStartToFirstTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
