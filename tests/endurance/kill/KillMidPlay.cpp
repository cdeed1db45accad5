// Endurance: the real game, playing the first stage from a script, is killed with SIGKILL at a
// random moment and started again on the same save, round after round. After every kill the
// save must read back whole with a consistent bag, the game must start on it, and nothing that
// was saved before the kill may be lost by the restart.
//
//   mw-endurance-kill GAME SCRIPT WORKDIR [--kills N] [--seed S]
//
// SCRIPT is a walkthrough; its expect lines are dropped (a restarted run finds the game
// further on than the script thinks), its taps are played. Prints its figures at the end.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string game, script, work;
    long kills = 50;
    unsigned seed = 20261224;
};

/// Runs the game on `args`, killing it after `killAfter` (or letting it end when negative).
/// Returns the exit status, or -SIGKILL when it was killed.
int RunGame(const std::vector<std::string>& args, std::chrono::milliseconds killAfter,
            const std::string& log) {
    const pid_t pid = fork();
    if (pid < 0) return -1000;
    if (pid == 0) {
        FILE* out = std::freopen(log.c_str(), "w", stdout);
        if (out) dup2(fileno(stdout), STDERR_FILENO);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const auto deadline =
        Clock::now() + (killAfter.count() >= 0 ? killAfter : std::chrono::minutes(10));
    int status = 0;
    for (;;) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -SIGKILL;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

/// Keeps the save and the logs of a failed round for a look, and says where.
std::string Keep(const std::string& work, long round) {
    const std::string dir = work + "/failure-" + std::to_string(round);
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (const char* f : {"save/save.dat", "play.log", "start.log"})
        fs::copy(work + "/" + f, dir, fs::copy_options::overwrite_existing, ec);
    return dir;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: mw-endurance-kill GAME SCRIPT WORKDIR [--kills N] [--seed S]\n");
        return 2;
    }
    Options o{argv[1], argv[2], argv[3]};
    for (int i = 4; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        char* end = nullptr;
        const long v = std::strtol(argv[i + 1], &end, 10);
        if (*end != '\0' || v <= 0 || (a != "--kills" && a != "--seed")) {
            std::fprintf(stderr, "mw-endurance-kill: bad option %s %s\n", a.c_str(), argv[i + 1]);
            return 2;
        }
        if (a == "--kills") o.kills = v;
        if (a == "--seed") o.seed = static_cast<unsigned>(v);
    }

    std::error_code ec;
    fs::remove_all(o.work, ec);
    fs::create_directories(o.work + "/save");
    // The play script: the walkthrough's lines without its checks.
    {
        std::ifstream in(o.script);
        std::ofstream play(o.work + "/play.mws");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("expect", 0) != 0 && line.rfind("screenshot", 0) != 0)
                play << line << "\n";
        std::ofstream start(o.work + "/start.mws");
        // A restart continues the saved game (Start would ask to erase it).
        start << "frames 2\ntap ContinueButton\nsettle\nframes 30\n";
    }
    const std::string save = o.work + "/save";
    const std::vector<std::string> play = {o.game, "--headless", "--save-dir",
                                           save,   "--script",   o.work + "/play.mws"};
    const std::vector<std::string> start = {o.game, "--headless", "--save-dir",
                                            save,   "--script",   o.work + "/start.mws"};

    // How long one whole play takes, so that kills land all through it.
    const auto t0 = Clock::now();
    if (RunGame(play, std::chrono::milliseconds(-1), o.work + "/reference.log") != 0) {
        std::fprintf(stderr, "mw-endurance-kill: the play script does not run (%s)\n",
                     (o.work + "/reference.log").c_str());
        return 1;
    }
    const long playMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();

    std::mt19937 rng(o.seed);
    long failures = 0, killed = 0, rounds = 0, damaged = 0, keysKept = 0;
    auto fail = [&](const std::string& what) {
        ++failures;
        if (failures <= 20)
            std::fprintf(stderr, "mw-endurance-kill: round %ld: %s\n", rounds, what.c_str());
    };
    const std::string file = save + "/save.dat";
    auto readSave = [&](std::map<std::string, int32_t>& values) {
        values.clear();
        if (!fs::exists(file)) return true;
        std::string problem;
        if (rt::PrefsStore::parse(ReadFile(file), values, problem)) return true;
        ++damaged;
        fail("the save does not read back: " + problem);
        return false;
    };
    for (long k = 0; k < o.kills; ++k, ++rounds) {
        // A long run says how far it is every 50 rounds, so that a stopped one has figures.
        if (k > 0 && k % 50 == 0) {
            std::printf(
                "kill progress: %ld rounds, %ld killed mid-play, %ld keys kept, %ld "
                "damaged saves, %ld failures, %ld s\n",
                rounds, killed, keysKept, damaged, failures,
                static_cast<long>(
                    std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - t0).count()));
            std::fflush(stdout);
        }
        // A new game each round, killed at a moment anywhere in the play.
        fs::remove_all(save, ec);
        fs::create_directories(save);
        const auto after = std::chrono::milliseconds(
            std::uniform_int_distribution<long>(0, std::max<long>(playMs, 1))(rng));
        const int rc = RunGame(play, after, o.work + "/play.log");
        if (rc == -SIGKILL)
            ++killed;
        else if (rc != 0)
            fail("the play ended with status " + std::to_string(rc));

        // What the last completed frame saved must read back whole and be consistent.
        std::map<std::string, int32_t> before;
        if (!readSave(before)) continue;
        int occupied = 0;
        for (int s = 1; s <= 6; ++s) {
            auto it = before.find("Item" + std::to_string(s));
            occupied += it != before.end() && it->second != 0 ? 1 : 0;
        }
        auto count = before.find("ItemCount");
        if ((count == before.end() ? 0 : count->second) != occupied)
            fail("ItemCount disagrees with the " + std::to_string(occupied) + " items in the bag");

        // The game starts on it and keeps every flag, item and puzzle input that was there.
        const int startRc = RunGame(start, std::chrono::milliseconds(-1), o.work + "/start.log");
        if (startRc != 0) {
            fail("the game does not start on the save (status " + std::to_string(startRc) +
                 "); kept in " + Keep(o.work, rounds));
        }
        if (ReadFile(o.work + "/start.log").find("damaged") != std::string::npos)
            fail("the game called the save damaged");
        std::map<std::string, int32_t> afterStart;
        if (!readSave(afterStart)) continue;
        for (const auto& [key, value] : before) {
            // The return from the hint scene and the pause counter are run state that a start
            // consumes on purpose.
            // The battery lid is the reception's view state, forgotten whenever the room is
            // built again. The title counts every visit, the restart's included.
            if (key == "IsHint" || key == "pause" || key == "PausedCount" ||
                key == "BatteryLidOpen" || key == "PlayCount")
                continue;
            auto it = afterStart.find(key);
            if (it == afterStart.end() || it->second != value) {
                fail(key + " was " + std::to_string(value) + " before the restart and " +
                     (it == afterStart.end() ? std::string("gone") : std::to_string(it->second)) +
                     " after");
            } else {
                ++keysKept;
            }
        }
    }
    std::printf(
        "kill: %ld rounds, %ld killed mid-play (a whole play takes %ld ms), %ld keys kept "
        "across restarts, %ld damaged saves, %ld failures, %ld s\n",
        rounds, killed, playMs, keysKept, damaged, failures,
        static_cast<long>(
            std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - t0).count()));
    return failures == 0 ? 0 : 1;
}
