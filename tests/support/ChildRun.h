// Runs a program as a child process with a time limit and says how it ended.
#pragma once

#include <string>
#include <vector>

namespace game::test {

/// How a child process ended: its exit status or the signal that ended it, whether it ran out
/// of time (and was killed), and what it wrote to standard output and error (bounded).
struct ChildRun {
    int exitCode = -1;  ///< -1 when a signal ended it
    int signal = 0;
    bool timedOut = false;
    std::string output;
    double seconds = 0;

    /// Runs `argv` (argv[0] is the program's path), killing it after `timeoutSeconds`.
    static ChildRun Run(const std::vector<std::string>& argv, double timeoutSeconds);
    /// "exit 2", "signal 6 (Aborted)", "timed out".
    std::string Describe() const;
};

}  // namespace game::test
