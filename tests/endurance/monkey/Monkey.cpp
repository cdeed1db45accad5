// Endurance: random pointer streams over every scene that exists, from a fresh save and from
// saves part-way through the game, checking after each burst what a player would notice.
//
//   mw-endurance-monkey [--events N] [--seed S]
//
// Prints its figures at the end; exit status 0 when no invariant broke, 1 otherwise.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameScriptCommands.h"
#include "core/BlackOutController.h"
#include "core/UserData.h"
#include "game/GameManager.h"
#include "game/Items.h"
#include "runtime/BoxCollider.h"
#include "runtime/Button.h"
#include "runtime/ScriptDriver.h"
#include "tests/support/GameHarness.h"

namespace game::endurance {
namespace {

// Start points: a fresh install at the title, and the whole-game walkthrough played by the
// driver up to the start of each of its sections (its parts after the first continue on the save
// the one before leaves), so a start "part-way through" is a state a real player reaches.
struct Start {
    int part = -1;     // -1: a fresh install at the title
    std::string text;  // the part's lines before the section
    std::string name;
};

struct Walkthrough {
    std::vector<std::string> parts;       // walkthrough.mws, .after.mws, .after2.mws, ...
    std::vector<std::string> savesAfter;  // the save file each part leaves
    std::vector<Start> starts;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool RunPart(const std::string& saveDir, const std::string& text, const std::string& name) {
    test::GameHarness h(saveDir);
    h.Boot();
    rt::ScriptDriver driver(h.engine(), &h.audio, &h.ads, saveDir);
    AddGameScriptCommands(driver, h.engine());
    const auto r = driver.runText(text, name);
    if (r.exitCode != 0) std::fprintf(stderr, "monkey: %s\n", r.message.c_str());
    return r.exitCode == 0;
}

Walkthrough LoadWalkthrough() {
    Walkthrough w;
    const std::string base = std::string(MW_SCRIPTS_DIR) + "/walkthrough";
    for (int n = 0;; ++n) {
        const std::string file = base + (n == 0   ? ".mws"
                                         : n == 1 ? ".after.mws"
                                                  : ".after" + std::to_string(n) + ".mws");
        if (!std::filesystem::exists(file)) break;
        w.parts.push_back(ReadFile(file));
    }
    // Each part once to its end, on one save folder, as a player who restarts between them.
    test::TempDir dir;
    for (size_t p = 0; p < w.parts.size(); ++p) {
        if (!RunPart(dir.path(), w.parts[p], "walkthrough part " + std::to_string(p))) {
            std::fprintf(stderr, "monkey: the walkthrough does not pass; no mid-game starts\n");
            w.parts.resize(p);
            break;
        }
        w.savesAfter.push_back(ReadFile(dir.path() + "/save.dat"));
    }
    w.starts.push_back({});
    for (size_t p = 0; p < w.parts.size(); ++p) {
        // A section starts at a comment line that follows a blank line.
        std::istringstream lines(w.parts[p]);
        std::string line, before, previous = "x";
        int section = 0;
        while (std::getline(lines, line)) {
            if (previous.empty() && line.rfind("# ", 0) == 0 && !before.empty())
                w.starts.push_back(
                    {static_cast<int>(p), before,
                     "part " + std::to_string(p) + " section " + std::to_string(++section)});
            before += line + "\n";
            previous = line;
        }
    }
    return w;
}

struct Figures {
    long events = 0, frames = 0, taps = 0, objectTaps = 0, drags = 0, focus = 0, runs = 0;
    long failures = 0;
    std::set<std::string> scenes;
    std::set<int> rooms;
};

void Fail(Figures& f, long event, const std::string& what) {
    ++f.failures;
    if (f.failures <= 20) std::fprintf(stderr, "monkey: event %ld: %s\n", event, what.c_str());
}

std::vector<int> Slots() {
    std::vector<int> s;
    for (int n = 1; n <= 6; ++n) s.push_back(UserData::GetItemNumber(n));
    return s;
}

/// Every invariant a player would notice, after an event has settled into its frames.
void Check(test::GameHarness& h, Figures& f, long event, const std::vector<int>& before,
           int selectedBefore) {
    const std::vector<int> slots = Slots();
    int occupied = 0;
    std::set<int> seen;
    for (int n : slots) {
        if (n < 0 || n > Item::kLast) Fail(f, event, "a slot holds item " + std::to_string(n));
        if (n == 0) continue;
        ++occupied;
        if (!seen.insert(n).second)
            Fail(f, event, "item " + std::to_string(n) + " is in two slots");
    }
    if (UserData::GetInt("ItemCount") != occupied)
        Fail(f, event,
             "ItemCount " + std::to_string(UserData::GetInt("ItemCount")) + " but " +
                 std::to_string(occupied) + " slots are occupied");
    // An item leaves the bag only by being used, and only the selected one is used.
    std::multiset<int> left(before.begin(), before.end());
    for (int n : slots) {
        auto it = left.find(n);
        if (it != left.end()) left.erase(it);
    }
    for (int n : left) {
        if (n != 0 && n != selectedBefore)
            Fail(f, event, "item " + std::to_string(n) + " left the bag without being selected");
    }
    if (UserData::nowRoomNumber < 0 || UserData::nowRoomNumber > 11)
        Fail(f, event, "room number " + std::to_string(UserData::nowRoomNumber));
    f.scenes.insert(h.engine().sceneName());
    if (h.engine().sceneName() != "GameScene") return;
    f.rooms.insert(UserData::nowRoomNumber);
    GameManager* gm = GameManager::Find(&h.engine());
    if (!gm) return Fail(f, event, "the game scene has no GameManager");
    const bool busy =
        UserData::isAnimation || BlackOutController::isBlackOuting || UserData::showPopup;
    if (busy) return;
    // Never stuck: with nothing running, some arrow is there to leave by.
    bool arrow = false;
    for (const char* name : {"LeftButton", "RightButton", "DownButton"}) {
        rt::Object* o = gm->GO[name];
        arrow = arrow || (o && o->activeInHierarchy());
    }
    if (!arrow) Fail(f, event, "no arrow shown in room " + std::to_string(UserData::nowRoomNumber));
}

/// Active objects that answer taps (the targets a child would aim at).
void Targets(rt::Object& o, std::vector<rt::Object*>& out) {
    if (!o.activeInHierarchy()) return;
    if (o.getComponent<rt::BoxCollider>() || o.getComponent<rt::Button>()) out.push_back(&o);
    for (auto& c : o.children()) Targets(*c, out);
}

void Run(Figures& f, std::mt19937& rng, long events, const Walkthrough& w, const Start& start) {
    test::TempDir dir;
    if (start.part > 0) {
        std::ofstream(dir.path() + "/save.dat", std::ios::binary) << w.savesAfter[start.part - 1];
    }
    test::GameHarness h(dir.path());
    ++f.runs;
    h.Boot();
    if (start.part >= 0) {
        rt::ScriptDriver driver(h.engine(), &h.audio, &h.ads, dir.path());
        AddGameScriptCommands(driver, h.engine());
        const auto r = driver.runText(start.text, start.name);
        if (r.exitCode != 0) return Fail(f, f.events, start.name + ": " + r.message);
    }
    h.Step(40);
    std::uniform_real_distribution<float> x(-540, 540), y(-960, 960);
    std::uniform_int_distribution<int> kind(0, 99), pause(0, 14), ad(0, 2);
    for (long e = 0; e < events; ++e, ++f.events) {
        const std::vector<int> before = Slots();
        const int selectedBefore = UserData::selectedItem;
        const int k = kind(rng);
        auto tapAt = [&](rt::Vec2 p) {
            h.engine().pushPointer({rt::PointerInput::Down, p, 0});
            h.engine().pushPointer({rt::PointerInput::Up, p, 0});
        };
        if (k < 45) {
            tapAt({x(rng), y(rng)});
            ++f.taps;
        } else if (k < 85) {
            std::vector<rt::Object*> targets;
            Targets(h.engine().world(), targets);
            if (!targets.empty()) {
                rt::Object* t =
                    targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(rng)];
                h.Tap(*t);
                ++f.objectTaps;
            }
        } else if (k < 90) {
            const rt::Vec2 p{x(rng), y(rng)};
            tapAt(p);
            h.Step();
            tapAt(p);  // a double tap
            ++f.taps;
        } else if (k < 95) {
            h.engine().pushPointer({rt::PointerInput::Down, {x(rng), y(rng)}, 0});
            h.Step(1 + pause(rng));
            h.engine().pushPointer({rt::PointerInput::Up, {x(rng), y(rng)}, 0});
            ++f.drags;
        } else if (k < 98) {
            h.engine().pushAppFocus(true);
            h.Step(1 + pause(rng));
            h.engine().pushAppFocus(false);
            ++f.focus;
        } else {
            const int a = ad(rng);
            using O = rt::services::Ads::Outcome;
            h.ads.next.push_back(a == 0 ? O::Rewarded : a == 1 ? O::Closed : O::Failed);
        }
        const int frames = 1 + pause(rng);
        h.Step(frames);
        f.frames += frames;
        Check(h, f, f.events, before, selectedBefore);
    }
}

}  // namespace
}  // namespace game::endurance

int main(int argc, char** argv) {
    long events = 10000;
    unsigned seed = 20261224;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        char* end = nullptr;
        const long v = std::strtol(argv[i + 1], &end, 10);
        if (*end != '\0' || v <= 0) {
            std::fprintf(stderr, "mw-endurance-monkey: %s wants a positive whole number\n",
                         a.c_str());
            return 2;
        }
        if (a == "--events") {
            events = v;
        } else if (a == "--seed") {
            seed = static_cast<unsigned>(v);
        } else {
            std::fprintf(stderr, "mw-endurance-monkey: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    using namespace game::endurance;
    Figures f;
    std::mt19937 rng(seed);
    const Walkthrough w = LoadWalkthrough();
    if (w.parts.empty()) ++f.failures;
    // Runs of a thousand events each, from every start point in turn, in an order shuffled by
    // the seed so that a short run still starts all over the game.
    std::vector<size_t> order(w.starts.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), rng);
    const long perRun = 1000;
    for (long done = 0, run = 0; done < events; done += perRun, ++run) {
        const Start& start = w.starts[order[static_cast<size_t>(run) % order.size()]];
        Run(f, rng, std::min(perRun, events - done), w, start);
    }
    std::printf(
        "monkey: %ld events (%ld random taps, %ld object taps, %ld drags, %ld background "
        "returns) in %ld runs from %zu start points, %ld frames; scenes %zu, rooms %zu; %ld "
        "failures\n",
        f.events, f.taps, f.objectTaps, f.drags, f.focus, f.runs, w.starts.size(), f.frames,
        f.scenes.size(), f.rooms.size(), f.failures);
    return f.failures == 0 ? 0 : 1;
}
