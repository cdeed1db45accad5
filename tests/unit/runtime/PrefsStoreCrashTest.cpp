// The store's saves survive the process being killed at any moment.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "runtime/PrefsStore.h"
#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::test {
namespace {

constexpr int kExtraKeys = 300;

// Saves forever: A, B and C always hold the same counter, and one more "N<i>" key appears with
// each save until there are kExtraKeys of them, so the file keeps changing size. Writes one byte
// to `saved` after its first complete save. Never returns.
[[noreturn]] void saveForever(const std::string& file, int saved) {
    PrefsStore s(file);
    for (int32_t i = 0;; ++i) {
        s.set("A", i);
        s.set("B", i);
        s.set("C", i);
        s.set("N" + std::to_string(i % kExtraKeys), i);
        if (!s.flush()) _exit(3);
        if (i == 0) {
            const char one = 1;
            if (::write(saved, &one, 1) != 1) _exit(4);
        }
    }
}

/// Kills and reaps the child whatever way the test leaves.
struct Child {
    pid_t pid = -1;
    ~Child() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

TEST(PrefsStoreCrash, AKilledWriterLeavesEitherNoFileOrAWholeConsistentSave) {
    TempDir dir;
    const std::string file = dir.file("save.txt");
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMs(0, 40);
    int loadedSaves = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::remove(file.c_str());
        int pipeFds[2];
        ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
        Child child;
        child.pid = ::fork();
        ASSERT_GE(child.pid, 0);
        if (child.pid == 0) {
            ::close(pipeFds[0]);
            saveForever(file, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
        child.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself with " << WEXITSTATUS(status);

        char byte = 0;
        const bool savedOnce = ::read(pipeFds[0], &byte, 1) == 1;
        ::close(pipeFds[0]);

        PrefsStore s(file);
        if (!dir.exists("save.txt")) {
            EXPECT_FALSE(savedOnce) << "a finished save must not disappear";
            EXPECT_TRUE(s.load());
            continue;
        }
        ASSERT_TRUE(s.load()) << s.lastProblem();
        ++loadedSaves;
        const int32_t a = s.get("A", -1);
        ASSERT_GE(a, 0);
        EXPECT_EQ(s.get("B", -1), a);
        EXPECT_EQ(s.get("C", -1), a);
        const size_t extra = s.values().size() - 3;
        EXPECT_EQ(extra, static_cast<size_t>(std::min(a + 1, kExtraKeys)));
        for (auto& [k, v] : s.values()) {
            if (k[0] == 'N') {
                EXPECT_LE(v, a) << k;
            }
        }
    }
    std::printf("[          ] %d of 20 rounds found a save to check\n", loadedSaves);
}

}  // namespace
}  // namespace rt::test
