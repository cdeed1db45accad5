#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class Engine;
class HeadlessAudio;
class Object;
namespace services {
class ScriptedAds;
}

/// Drives a run from a line-based script (one command a line, '#' comments). Generic commands
/// live here; the game adds its own (`expect room`, `give`, …) with `addCommand`.
class ScriptDriver {
  public:
    struct Result {
        int exitCode = 0;  ///< 0 passed, 1 an expectation failed, 2 bad script
        std::string message;
    };
    /// Runs one command; returns a failure text (what was expected and found), or nullopt.
    using Command = std::function<std::optional<std::string>(const std::vector<std::string>& args,
                                                             const std::string& rest)>;

    ScriptDriver(Engine& engine, HeadlessAudio* audio, services::ScriptedAds* ads,
                 std::string screenshotDir);

    /// Registers `name` ("give", or "expect room" for an expectation).
    void addCommand(const std::string& name, Command command);
    /// Something `settle` waits for, with its name for the message when it never ends.
    void addBusyCheck(const std::string& what, std::function<bool()> busy);

    Result runFile(const std::string& file);
    Result runText(const std::string& text, const std::string& name);
    /// Runs until nothing is busy; the name of what is still busy after `maxFrames`, if any.
    std::optional<std::string> settle(int maxFrames = 1200);
    /// Taps the centre of `obj`'s hit area through the pointer path (one frame).
    std::optional<std::string> tapObject(Object& obj);
    std::optional<std::string> tapAt(float x, float y);
    /// The topmost active object called `nameOrPath` that answers taps, else the topmost match.
    Object* findTarget(const std::string& nameOrPath);
    static std::string usage();

  private:
    std::optional<std::string> run(const std::string& verb, const std::vector<std::string>& args,
                                   const std::string& rest, bool& unknown);
    Engine& engine_;
    HeadlessAudio* audio_;
    services::ScriptedAds* ads_;
    std::string screenshotDir_;
    std::map<std::string, Command> commands_;
    std::vector<std::pair<std::string, std::function<bool()>>> busy_;
    std::vector<std::string> soundsSeen_;
};

}  // namespace rt
