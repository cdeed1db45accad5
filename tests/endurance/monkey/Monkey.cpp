// Endurance: random pointer streams over every scene that exists, from a fresh save and from
// saves part-way through the game, checking after each burst what a player would notice.
//
//   mw-endurance-monkey [--events N] [--seed S]
//
// Prints its figures at the end; exit status 0 when no invariant broke, 1 otherwise.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/BlackOutController.h"
#include "core/UserData.h"
#include "game/GameManager.h"
#include "game/Items.h"
#include "runtime/BoxCollider.h"
#include "runtime/Button.h"
#include "tests/support/GameHarness.h"

namespace game::endurance {
namespace {

// Flags and items of the first stage in the order a walkthrough reaches them, so that a start
// "part-way through" is a save a real player could have.
struct Step {
    const char* flag;
    int item;  // handed to the bag with the flag (0: none)
};
const Step kProgress[] = {
    {"GetItemSafeKey", Item::kKey},          {"UseItemSafeKey", 0},
    {"GetItemPliers", Item::kPliers},        {"UseItemPliers", 0},
    {"GetItemScissors", Item::kScissors},    {"UseItemScissors", 0},
    {"MedicineBoxKeyQuestClear", 0},         {"GetItemBattery", Item::kBattery},
    {"GetItemHandLight", Item::kFlashlight},
};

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

void Run(Figures& f, std::mt19937& rng, long events, int progress) {
    test::GameHarness h;
    ++f.runs;
    for (int i = 0; i < progress; ++i) UserData::SetFlag(kProgress[i].flag, true);
    h.Boot(progress == 0 ? "TitleScene" : "GameScene");
    h.Step(40);
    for (int i = 0; i < progress; ++i) {
        if (GameManager* gm = GameManager::Find(&h.engine()); gm && kProgress[i].item)
            gm->GetItem(kProgress[i].item, false);
    }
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
    const int starts = static_cast<int>(std::size(kProgress)) + 1;
    // Runs of a thousand events each, from every point of the first stage in turn.
    const long perRun = 1000;
    for (long done = 0, run = 0; done < events; done += perRun, ++run)
        Run(f, rng, std::min(perRun, events - done), static_cast<int>(run % starts));
    std::printf(
        "monkey: %ld events (%ld random taps, %ld object taps, %ld drags, %ld background "
        "returns) in %ld runs, %ld frames; scenes %zu, rooms %zu; %ld failures\n",
        f.events, f.taps, f.objectTaps, f.drags, f.focus, f.runs, f.frames, f.scenes.size(),
        f.rooms.size(), f.failures);
    return f.failures == 0 ? 0 : 1;
}
