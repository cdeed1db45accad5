/*
 * Reads a script line by line and plays it against the engine, stopping at the first line that
 * does not pass. runFile() checks and loads the file, runText() cuts each line into verb, words
 * and raw remainder, and run() carries it out, turning to the registered commands when no built-in
 * fits. A failure text returned from run() ends the script with exit code 1, while a thrown
 * BadScript or an unknown verb ends it with 2. Built-in commands that need time step the engine
 * themselves, so frames pass as part of the commands.
 */
#include "runtime/ScriptDriver.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/Engine.h"
#include "runtime/HeadlessAudio.h"
#include "runtime/Label.h"
#include "runtime/Numbers.h"
#include "runtime/PointerSystem.h"
#include "runtime/RenderBackend.h"
#include "runtime/Renderer.h"
#include "runtime/services/ScriptedAds.h"

namespace rt {

namespace {

// Tap coordinates far outside the canvas are a typing mistake, not a tap.
constexpr double kMaxCoordinate = 100000;
// A script is a short text; anything larger is not one.
constexpr uintmax_t kMaxScriptSize = 16u << 20;
// A screenshot's name with ".png" must fit in one file name (255 bytes on the usual systems).
constexpr size_t kMaxScreenshotName = 251;

// Strips '\r' too, so a script with Windows line ends reads the same; a blank string gives an
// empty one.
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Thrown for a line that is malformed, as against an expectation that was not met, which run()
// returns as text.
struct BadScript {
    std::string text;
};

}  // namespace

// `audio` and `ads` may be null, and the commands that need them then fail with a message. The
// order of the checks decides which one settle() names when both are busy.
ScriptDriver::ScriptDriver(Engine& engine, HeadlessAudio* audio, services::ScriptedAds* ads,
                           std::string screenshotDir)
    : engine_(engine), audio_(audio), ads_(ads), screenshotDir_(std::move(screenshotDir)) {
    addBusyCheck("a tween", [this] { return engine_.tweens().anyRunning(); });
    addBusyCheck("a delayed call", [this] { return engine_.scheduler().anyDelayedCall(); });
}

// A second registration of a name replaces the first. run() tries its built-in verbs before this
// map, so a command named "tap" would not be reached.
void ScriptDriver::addCommand(const std::string& name, Command command) {
    commands_[name] = std::move(command);
}

void ScriptDriver::addBusyCheck(const std::string& what, std::function<bool()> busy) {
    busy_.emplace_back(what, std::move(busy));
}

// The list also holds commands that run() does not handle itself, such as `give` and `expect
// slot`; they work only once registered with addCommand().
std::string ScriptDriver::usage() {
    return "script commands: frames N | seconds S | settle | tap NAME | tapxy X Y | background | "
           "foreground | ad reward|close|fail | expect scene S | expect room N | expect flag F 0|1 "
           "| "
           "expect int K N | expect slot N ITEM | expect selected ITEM | expect text SUBSTRING | "
           "expect shown NAME | expect hidden NAME | expect sound NAME | screenshot NAME | "
           "set flag F 0|1 | set int K N | give ITEM";
}

std::optional<std::string> ScriptDriver::settle(int maxFrames) {
    // Checks once more than it steps: with maxFrames 2 the checks come before the first step,
    // after it and after the second, where a check that is still busy becomes the failure.
    for (int i = 0; i <= maxFrames; ++i) {
        const auto hit =
            std::find_if(busy_.begin(), busy_.end(), [](auto& b) { return b.second(); });
        if (hit == busy_.end()) return std::nullopt;
        if (i == maxFrames)
            return "still busy after " + std::to_string(maxFrames) + " frames: " + hit->first;
        engine_.step();
    }
    return std::nullopt;
}

Object* ScriptDriver::findTarget(const std::string& nameOrPath) {
    auto matches = engine_.findActive(nameOrPath);
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        if (PointerSystem::hittable(**it)) return *it;
    }
    // With no match that answers taps, still hand back an object, so that the caller can tell this
    // from an absent name.
    return matches.empty() ? nullptr : matches.back();
}

// Down and Up go into the same step, so a tap costs one frame. It gives no failure even if nothing
// lies at the point.
std::optional<std::string> ScriptDriver::tapAt(float x, float y) {
    engine_.pushPointer({PointerInput::Down, {x, y}, 0});
    engine_.pushPointer({PointerInput::Up, {x, y}, 0});
    engine_.step();
    return std::nullopt;
}

std::optional<std::string> ScriptDriver::tapObject(Object& obj) {
    auto r = PointerSystem::worldHitRect(obj);
    if (!r) return obj.path() + " has no hit area (no collider or button)";
    const Vec2 c = r->center();
    return tapAt(c.x, c.y);
}

// `a` holds the words after the verb and `rest` the same text unsplit, for names with spaces.
// `unknown` is set only when neither a built-in nor a registered command fits.
std::optional<std::string> ScriptDriver::run(const std::string& verb,
                                             const std::vector<std::string>& a,
                                             const std::string& rest, bool& unknown) {
    auto need = [&](size_t n) {
        if (a.size() < n) throw BadScript{verb + ": missing argument"};
    };
    // Whole numbers as the store writes them; `bits32` for values that go into the store.
    auto integer = [&](size_t i, bool bits32 = false) {
        const auto v = bits32 ? parseInteger(a.at(i), INT32_MIN, INT32_MAX) : parseInteger(a.at(i));
        if (!v) {
            throw BadScript{verb + ": \"" + a.at(i) + "\" is not a whole number" +
                            (bits32 ? " from -2147483648 to 2147483647" : "")};
        }
        return *v;
    };
    if (verb == "frames") {
        need(1);
        const long long n = integer(0);
        if (n < 0 || n > 10'000'000)
            throw BadScript{"frames: \"" + a[0] + "\" is out of range (0 to 10000000)"};
        engine_.runFrames(static_cast<int>(n));
        return std::nullopt;
    }
    if (verb == "seconds") {
        need(1);
        const auto parsed = parseDecimal(a[0], 0, 100000);
        if (!parsed) throw BadScript{"seconds: \"" + a[0] + "\" is not a duration (0 to 100000)"};
        const double s = *parsed;
        // The duration is in scaled game time: at time scale 2 it takes half as many frames. A
        // stopped clock (scale 0) counts as 1, which avoids a division by zero.
        const float scale = engine_.clock().timeScale > 0 ? engine_.clock().timeScale : 1.f;
        engine_.runFrames(static_cast<int>(std::lround(s / (kFixedStep * scale))));
        return std::nullopt;
    }
    if (verb == "settle") return settle();
    if (verb == "tap") {
        if (rest.empty()) throw BadScript{"tap: missing name"};
        Object* o = findTarget(rest);
        if (!o) return "tap " + rest + ": no active object of that name";
        return tapObject(*o);
    }
    if (verb == "tapxy") {
        need(2);
        const auto x = parseDecimal(a[0], -kMaxCoordinate, kMaxCoordinate);
        const auto y = parseDecimal(a[1], -kMaxCoordinate, kMaxCoordinate);
        for (size_t i = 0; i < 2; ++i) {
            if (!(i == 0 ? x : y))
                throw BadScript{"tapxy: \"" + a[i] + "\" is not a coordinate (a number from -" +
                                std::to_string(static_cast<int>(kMaxCoordinate)) + " to " +
                                std::to_string(static_cast<int>(kMaxCoordinate)) + ")"};
        }
        return tapAt(static_cast<float>(*x), static_cast<float>(*y));
    }
    if (verb == "background" || verb == "foreground") {
        engine_.pushAppFocus(verb == "background");
        engine_.step();
        return std::nullopt;
    }
    if (verb == "ad") {
        need(1);
        if (!ads_) return std::string("ad: this run has no scripted advertising");
        using O = services::Ads::Outcome;
        // Outcomes are queued, so two ad lines append two of them in the order written.
        if (a[0] == "reward")
            ads_->next.push_back(O::Rewarded);
        else if (a[0] == "close")
            ads_->next.push_back(O::Closed);
        else if (a[0] == "fail")
            ads_->next.push_back(O::Failed);
        else
            throw BadScript{"ad: expected reward, close or fail"};
        return std::nullopt;
    }
    if (verb == "screenshot") {
        if (rest.empty()) throw BadScript{"screenshot: missing name"};
        // The name is joined to screenshotDir_, and a slash or ".." could lead out of that folder.
        if (rest.find('/') != std::string::npos || rest.find("..") != std::string::npos) {
            throw BadScript{"screenshot: the name must be a plain file name"};
        }
        if (rest.size() > kMaxScreenshotName) {
            throw BadScript{"screenshot: the name must be at most " +
                            std::to_string(kMaxScreenshotName) + " bytes long"};
        }
        Renderer* r = engine_.renderer();
        if (!r) return std::string("screenshot: this run has no renderer");
        std::error_code ec;
        std::filesystem::create_directories(screenshotDir_, ec);
        r->render(engine_.world());
        const std::string file = screenshotDir_ + "/" + rest + ".png";
        if (!r->backend().saveScreenshot(file)) return "screenshot: could not write " + file;
        return std::nullopt;
    }
    // Other words after "set" fall through to the registered commands. Flags and ints share one
    // store of 32-bit values, and a flag is written there as 0 or 1.
    if (verb == "set" && !a.empty() && (a[0] == "flag" || a[0] == "int")) {
        need(3);
        const int64_t v = integer(2, true);
        if (a[0] == "flag" && v != 0 && v != 1) throw BadScript{"set flag: the value is 0 or 1"};
        engine_.prefs().set(a[1], static_cast<int32_t>(v));
        return std::nullopt;
    }
    if (verb == "expect" && !a.empty()) {
        const std::string& what = a[0];
        // For `expect text Hello there`, rest is "text Hello there" and tail is "Hello there".
        const std::string tail = trim(rest.substr(std::min(rest.size(), what.size())));
        if (what == "scene") {
            need(2);
            if (engine_.sceneName() != a[1])
                return "expected scene " + a[1] + ", found " + engine_.sceneName();
            return std::nullopt;
        }
        if (what == "flag" || what == "int") {
            need(3);
            const int64_t want = integer(2, true);
            const int32_t v = engine_.prefs().get(a[1], 0);
            // An unset key reads as 0, and a flag counts as 1 only when exactly 1 is stored: a
            // stored 5 passes `expect flag F 0`.
            const long long got = what == "flag" ? (v == 1 ? 1 : 0) : v;
            if (got != want) {
                return "expected " + what + " " + a[1] + " = " + std::to_string(want) + ", found " +
                       std::to_string(got);
            }
            return std::nullopt;
        }
        if (what == "shown" || what == "hidden") {
            if (tail.empty()) throw BadScript{"expect " + what + ": missing name"};
            // A name that matches nothing at all also counts as hidden, so a misspelt one passes
            // `expect hidden`.
            const bool shown = !engine_.findActive(tail).empty();
            if (shown != (what == "shown")) {
                return "expected " + tail + " " + what + ", found it " +
                       (shown ? "shown" : "hidden or absent");
            }
            return std::nullopt;
        }
        if (what == "text") {
            if (tail.empty()) throw BadScript{"expect text: missing text"};
            std::vector<Object*> order;
            Renderer::drawOrder(engine_.world(), order);
            std::string seen;
            // The text must lie within a single label; the texts of the others are gathered for
            // the failure message.
            for (Object* o : order) {
                auto* l = o->getComponent<Label>();
                if (!l || !l->enabled() || l->text.empty()) continue;
                if (l->text.find(tail) != std::string::npos) return std::nullopt;
                seen += (seen.empty() ? "" : " | ") + l->text;
            }
            return "expected a shown text containing \"" + tail +
                   "\", found: " + (seen.empty() ? "(no text)" : seen);
        }
        if (what == "sound") {
            need(2);
            if (!audio_) return std::string("expect sound: this run has no recording audio");
            // Takes over the starts recorded so far, and soundsSeen_ is emptied below, so a check
            // uses them up. If a and b have both started and ended, `expect sound a` passes, but
            // an `expect sound b` right after it does not.
            for (auto& s : audio_->starts()) soundsSeen_.push_back(s.clip);
            audio_->clearStarts();
            auto playing = audio_->playing();
            const bool heard =
                std::find(soundsSeen_.begin(), soundsSeen_.end(), a[1]) != soundsSeen_.end() ||
                std::find(playing.begin(), playing.end(), a[1]) != playing.end();
            std::string list;
            for (auto& s : soundsSeen_) list += (list.empty() ? "" : ", ") + s;
            soundsSeen_.clear();
            if (!heard)
                return "expected sound " + a[1] + ", heard: " + (list.empty() ? "(nothing)" : list);
            return std::nullopt;
        }
        auto it = commands_.find("expect " + what);
        // The command gets its arguments without the word after "expect": `expect room 3` passes
        // {"3"} and "3".
        if (it != commands_.end())
            return it->second(std::vector<std::string>(a.begin() + 1, a.end()), tail);
    }
    // An `expect` that matched nothing above comes here too, and ends as unknown unless "expect"
    // itself is registered.
    auto it = commands_.find(verb);
    if (it != commands_.end()) return it->second(a, rest);
    unknown = true;
    return std::nullopt;
}

ScriptDriver::Result ScriptDriver::runFile(const std::string& file) {
    // A folder opens as an empty stream and a pipe may never end: only regular files count.
    std::error_code ec;
    const auto st = std::filesystem::status(file, ec);
    if (!std::filesystem::is_regular_file(st)) {
        return {2, "cannot read script \"" + file + "\": " +
                       (!std::filesystem::exists(st)        ? "there is no such file"
                        : std::filesystem::is_directory(st) ? "it is a folder"
                                                            : "it is not a regular file")};
    }
    // The limit is 16 MiB, and a file of exactly that size passes. file_size() returns its largest
    // value on an error, so that case is refused here too.
    if (std::filesystem::file_size(file, ec) > kMaxScriptSize) {
        return {2, "cannot read script \"" + file + "\": it is larger than a script can be"};
    }
    std::ifstream in(file);
    if (!in) return {2, "cannot read script \"" + file + "\""};
    std::stringstream ss;
    ss << in.rdbuf();
    return runText(ss.str(), file);
}

ScriptDriver::Result ScriptDriver::runText(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count as well, so the number agrees with the line in the file.
        ++number;
        const size_t hash = line.find('#');
        // A '#' cuts the line wherever it stands, so no name or text can contain one. `tap Play
        // Button # go` gives verb "tap", args {"Play", "Button"} and rest "Play Button".
        const std::string body = trim(hash == std::string::npos ? line : line.substr(0, hash));
        if (body.empty()) continue;
        std::istringstream words(body);
        std::string verb;
        words >> verb;
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        const std::string rest = trim(body.substr(verb.size()));
        const std::string where = name + ":" + std::to_string(number) + ": " + body;
        try {
            bool unknown = false;
            if (auto failure = run(verb, args, rest, unknown)) return {1, where + ": " + *failure};
            if (unknown) return {2, where + ": unknown command\n" + usage()};
        } catch (const BadScript& bad) {
            return {2, where + ": " + bad.text + "\n" + usage()};
        }
    }
    return {0, name + ": passed (" + std::to_string(number) + " lines)"};
}

}  // namespace rt
