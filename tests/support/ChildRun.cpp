/*
 * Runs a program in its own process group and gathers its stdout and stderr through one pipe. One
 * deadline covers both reading the output and waiting for the exit. The status is then split into
 * exit code or signal.
 */
#include "tests/support/ChildRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace game::test {

namespace {
// Output beyond this is dropped (and still read, so that the child never blocks on the pipe).
constexpr size_t kMaxOutput = 64 * 1024;
}  // namespace

ChildRun ChildRun::Run(const std::vector<std::string>& argv, double timeoutSeconds) {
    ChildRun r;
    int fds[2];
    // Both ends close on exec, but the dup2 copies at 1 and 2 stay open.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        r.output = "pipe failed";
        return r;
    }
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        setpgid(0, 0);
        execv(args[0], args.data());
        _exit(127);
    }
    // While the parent held this end, read would never report end of file.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        r.output = "fork failed";
        return r;
    }
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    char buf[4096];
    for (;;) {
        const double left = timeoutSeconds - elapsed();
        if (left <= 0) {
            r.timedOut = true;
            kill(-pid, SIGKILL);
            // Reaches the child even if it has not run setpgid yet, when the group kill finds
            // nothing.
            kill(pid, SIGKILL);
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        // Rounds up: 0.0004 s left waits 1 ms, not 0, which would spin.
        const int ready = poll(&p, 1, static_cast<int>(left * 1000) + 1);
        if (ready <= 0) continue;
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;  // the child closed its end: it is ending
        if (r.output.size() < kMaxOutput) r.output.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // A child can close its output and keep running, so the wait is held to the deadline too.
    // After a timeout above, this also reaps the killed child.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (elapsed() > timeoutSeconds) {
            r.timedOut = true;
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        usleep(2000);
    }
    r.seconds = elapsed();
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    return r;
}

std::string ChildRun::Describe() const {
    if (timedOut) return "timed out";
    if (signal) return "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    return "exit " + std::to_string(exitCode);
}

}  // namespace game::test
