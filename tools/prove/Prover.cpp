#include "tools/prove/Prover.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <iostream>

#include "content/CodeEntry.h"
#include "core/BlackOutController.h"
#include "core/ClickEventBase.h"
#include "core/UserData.h"
#include "game/GameManager.h"
#include "game/ItemSetting.h"
#include "game/TapTextSetting.h"
#include "runtime/Button.h"
#include "runtime/Engine.h"
#include "runtime/PointerSystem.h"
#include "tools/prove/ProveHarness.h"

namespace game::prove {

namespace {

constexpr int kSlots = 6;
constexpr int kMaxEntryTaps = 40;
const char* const kArrows[] = {"LeftButton", "RightButton", "DownButton"};

bool IsSlotKey(const std::string& key) {
    return key.size() == 5 && key.compare(0, 4, "Item") == 0 && key[4] >= '1' && key[4] <= '6';
}

std::string TemplateName(const rt::Object& o) {
    const std::string& n = o.name();
    return n.substr(0, n.find('('));
}

bool HasHandler(const rt::Object& o) {
    return o.getComponent<ClickEventBase>() || o.getComponent<rt::Button>();
}

}  // namespace

Prover::Prover(Options options) : options_(std::move(options)) {}
Prover::~Prover() = default;

bool Prover::Settle() {
    rt::Engine& e = h_->engine();
    int quiet = 0;
    for (int f = 0; f < options_.settleCap; ++f) {
        h_->Step();
        // Nothing running: no black-out, no lock, no button lock, no tween, no routine.
        const bool busy = BlackOutController::isBlackOuting || UserData::isAnimation ||
                          GameManager::isPushReload || e.tweens().count() != 0 ||
                          e.scheduler().count() != 0;
        quiet = busy ? 0 : quiet + 1;
        if (quiet >= 2) return true;
    }
    return false;
}

rt::Object* Prover::ViewObject(rt::Object* container) const {
    if (!container) return nullptr;
    for (auto& c : container->children()) {
        if (!c->destroyPending()) return c.get();
    }
    return nullptr;
}

rt::Object* Prover::TopView() {
    if (!gm_) return nullptr;
    for (rt::Object* c : {gm_->detail2, gm_->detail, gm_->room}) {
        if (rt::Object* v = ViewObject(c)) return v;
    }
    return nullptr;
}

CodeEntry* Prover::Puzzle() {
    rt::Object* v = TopView();
    return v ? v->getComponent<CodeEntry>() : nullptr;
}

Prover::View Prover::CurrentView() {
    View v;
    v.room = UserData::nowRoomNumber;
    if (rt::Object* d = ViewObject(gm_->detail)) v.detail = TemplateName(*d);
    if (rt::Object* d = ViewObject(gm_->detail2)) v.detail2 = TemplateName(*d);
    return v;
}

std::map<std::string, int32_t> Prover::Store() const {
    return h_->engine().prefs().values();
}

std::string Prover::Key(const std::map<std::string, int32_t>& store, const View& view) const {
    // The bag counts as a multiset: the same items in other slots are the same state.
    std::string k;
    std::vector<int> bag;
    for (const auto& [key, value] : store) {
        if (IsSlotKey(key)) {
            if (value != 0) bag.push_back(value);
        } else if (value != 0 && !entryKeys_.count(key)) {
            k += key + '=' + std::to_string(value) + ';';
        }
    }
    std::sort(bag.begin(), bag.end());
    k += "|bag";
    for (int n : bag) k += ' ' + std::to_string(n);
    k += "|" + std::to_string(view.room) + '/' + view.detail + '/' + view.detail2;
    return k;
}

bool Prover::TapObject(rt::Object& o) {
    auto r = rt::PointerSystem::worldHitRect(o);
    if (!r) return false;
    const rt::Vec2 c = r->center();
    h_->engine().pushPointer({rt::PointerInput::Down, c, 0});
    h_->engine().pushPointer({rt::PointerInput::Up, c, 0});
    h_->Step();
    return true;
}

bool Prover::TapNamed(const std::string& name) {
    rt::Object* top = TopView();
    if (!top) return false;
    rt::Object* o = top->name() == name ? top : top->findDeep(name);
    if (!o || !rt::PointerSystem::hittable(*o)) return false;
    return TapObject(*o);
}

bool Prover::SelectItem(int item) {
    for (int s = 1; s <= kSlots; ++s) {
        if (UserData::GetItemNumber(s) != item || !gm_->itemButton[s]) continue;
        return TapObject(gm_->itemButton[s]->object());
    }
    return false;
}

void Prover::Quiet() {
    // Pop-ups and the text box are closed the way a player closes them: with a tap.
    for (int i = 0; i < 30; ++i) {
        if (h_->engine().sceneName() != "GameScene") return;
        // The line in the box now, before a tap on a pop-up closes the box with it.
        rt::Object* area = gm_->GO["TextArea"];
        const bool textShown = area && area->activeInHierarchy();
        if (textShown)
            textsShown_.insert(gm_->tapTextCount == 0 ? gm_->baseId
                                                      : gm_->baseId + "Continuation" +
                                                            std::to_string(gm_->tapTextCount));
        if (rt::Object* pop = ViewObject(gm_->popup)) {
            rt::Object* hit = nullptr;
            std::function<void(rt::Object&)> find = [&](rt::Object& o) {
                if (hit || !o.activeInHierarchy()) return;
                if (rt::PointerSystem::hittable(o)) hit = &o;
                for (auto& c : o.children()) find(*c);
            };
            find(*pop);
            if (!hit || !TapObject(*hit)) gm_->HidePopup();
            Settle();
            continue;
        }
        if (textShown) {
            if (!TapObject(*area)) gm_->HideTapText();
            Settle();
            continue;
        }
        return;
    }
    gm_->HidePopup();
    gm_->CloseTapText();
}

std::string Prover::Surface() {
    std::string out;
    rt::Object* top = TopView();
    if (!top) return out;
    std::function<void(rt::Object&)> walk = [&](rt::Object& o) {
        if (!o.activeInHierarchy()) return;
        if (rt::PointerSystem::hittable(o) && HasHandler(o)) {
            if (auto r = rt::PointerSystem::worldHitRect(o)) {
                const rt::Vec2 c = r->center();
                out += o.name() + '@' + std::to_string(static_cast<int>(c.x)) + ',' +
                       std::to_string(static_cast<int>(c.y)) + ';';
            }
        }
        for (auto& c : o.children()) walk(*c);
    };
    walk(*top);
    return out;
}

void Prover::Restore(int id, int depth) {
    const State& s = states_[static_cast<size_t>(id)];
    rt::Engine& e = h_->engine();
    ++figures_.rebuilds;
    if (e.sceneName() != "GameScene" || !gm_) {
        e.loadScene("GameScene");
        Settle();
        gm_ = GameManager::Find(&e);
    }
    auto load = [&] {
        e.prefs().eraseAll();
        for (const auto& [k, v] : s.store) e.prefs().set(k, v);
    };
    load();
    UserData::selectedItem = 0;
    UserData::isAnimation = false;
    UserData::isDetail = false;
    UserData::isDetail2 = false;
    gm_->HidePopup();
    gm_->CloseTapText();
    for (rt::Object* c : {gm_->detail2, gm_->detail}) {
        if (c) {
            for (auto& o : c->children()) o->destroy();
        }
    }
    // The views are rebuilt the way the game builds them, so their start-up runs as in play.
    UserData::nowRoomNumber = s.view.room;
    gm_->ChangeRoom(s.view.room);
    Settle();
    auto strip = [](const std::string& t) {
        return t.compare(0, 7, "Detail_") == 0 ? t.substr(7) : t;
    };
    if (!s.view.detail.empty()) {
        gm_->ShowDetail(strip(s.view.detail));
        Settle();
    }
    if (!s.view.detail2.empty()) {
        gm_->ShowDetailPop(strip(s.view.detail2));
        Settle();
    }
    Quiet();
    // A view's start-up may write the store (a room that puts its cushion back clears the
    // flag that it was aside): then the state is not one the game rebuilds, and it is reached
    // again by rebuilding its parent and replaying the move. So is a view whose tap targets the
    // rebuild places otherwise than play left them.
    const bool storeDiffers = Store() != s.store;
    if (storeDiffers) ++figures_.rebuildMismatches;
    if (options_.trace && storeDiffers) {
        for (const auto& [k, v] : Store()) {
            auto it = s.store.find(k);
            if (it == s.store.end() || it->second != v)
                std::cerr << "prove: rebuilding state " << id << " wrote " << k << "=" << v << "\n";
        }
    }
    gm_->SetItemBagImage();
    if ((storeDiffers || Surface() != s.surface) && s.parent >= 0 && s.viaMove >= 0 && depth < 50) {
        ++figures_.replays;
        Restore(s.parent, depth + 1);
        Perform(movesOf_[static_cast<size_t>(s.parent)][static_cast<size_t>(s.viaMove)]);
        Settle();
        Quiet();
        UserData::selectedItem = 0;
        gm_->SetItemBagImage();
    } else if (storeDiffers) {
        load();  // the start: nothing to replay
    }
}

std::vector<Prover::Move> Prover::Moves() {
    std::vector<Move> moves;
    rt::Object* top = TopView();
    if (!top) return moves;
    const std::string viewName = TemplateName(*top);
    NoteHandlers(*top, viewName);
    std::set<std::string> entry;
    CodeEntry* puzzle = Puzzle();
    std::vector<std::vector<int>> settings;
    if (puzzle) {
        settings = puzzle->AcceptedSettings();
        for (const auto& s : settings) {
            for (size_t p = 1; p < s.size(); ++p)
                entry.insert(puzzle->EntryButton(static_cast<int>(p), s[p]));
        }
    }
    std::vector<int> items;
    for (int s = 1; s <= kSlots; ++s) {
        const int n = UserData::GetItemNumber(s);
        if (n != 0 && std::find(items.begin(), items.end(), n) == items.end()) items.push_back(n);
    }
    std::vector<std::string> names;
    std::function<void(rt::Object&)> walk = [&](rt::Object& o) {
        if (rt::PointerSystem::hittable(o) && HasHandler(o) && !entry.count(o.name()) &&
            std::find(names.begin(), names.end(), o.name()) == names.end())
            names.push_back(o.name());
        for (auto& c : o.children()) walk(*c);
    };
    walk(*top);
    for (size_t i = 0; i < settings.size(); ++i) {
        std::string digits;
        for (size_t p = 1; p < settings[i].size(); ++p)
            digits += (p > 1 ? "," : "") + std::to_string(settings[i][p]);
        moves.push_back({"", false, 0, static_cast<int>(i), "enter " + digits + " in " + viewName});
    }
    for (const std::string& n : names) {
        moves.push_back({n, false, 0, -1, "tap " + viewName + "/" + n});
        for (int item : items) {
            std::string itemName = std::to_string(item);
            if (gm_->itemSetting) itemName += " " + gm_->itemSetting->GetItemData(item).itemName;
            moves.push_back(
                {n, false, item, -1, "with item " + itemName + " tap " + viewName + "/" + n});
        }
    }
    for (const char* a : kArrows) {
        rt::Object* o = gm_->GO[a];
        if (o && o->activeInHierarchy())
            moves.push_back({a, true, 0, -1, std::string("arrow ") + a});
    }
    return moves;
}

void Prover::EnterSetting(int setting) {
    CodeEntry* p = Puzzle();
    if (!p) return;
    const std::vector<std::vector<int>> settings = p->AcceptedSettings();
    if (setting < 0 || static_cast<size_t>(setting) >= settings.size()) return;
    const std::vector<int>& want = settings[static_cast<size_t>(setting)];
    for (size_t pos = 1; pos < want.size(); ++pos) {
        for (int k = 0; k < kMaxEntryTaps; ++k) {
            p = Puzzle();
            if (!p) return;
            const std::vector<int> held = p->HeldEntry();
            if (pos >= held.size() || held[pos] == want[pos]) break;
            const std::string clear = p->ClearFlag();
            const auto before = Store();
            if (!TapNamed(p->EntryButton(static_cast<int>(pos), want[pos]))) return;
            Settle();
            bool learnt = false;
            for (const auto& [key, value] : Store()) {
                auto b = before.find(key);
                if (key != clear && (b == before.end() || b->second != value))
                    learnt = entryKeys_.insert(key).second || learnt;
            }
            if (learnt) Reindex();
            p = Puzzle();
            // An entry that a tap leaves as it was: the puzzle takes no input now.
            if (!p || p->HeldEntry() == held) return;
        }
    }
    p = Puzzle();
    if (p && !p->JudgeButton().empty()) {
        TapNamed(p->JudgeButton());
        Settle();
    }
}

void Prover::Perform(const Move& m) {
    if (m.item) {
        SelectItem(m.item);
        Settle();
    }
    if (m.arrow) {
        if (rt::Object* o = gm_->GO[m.target]) TapObject(*o);
    } else if (m.setting >= 0) {
        EnterSetting(m.setting);
    } else {
        TapNamed(m.target);
    }
    if (!m.thenTap.empty()) {
        h_->Step(options_.interruptAfter);
        TapNamed(m.thenTap);
    }
}

std::set<int> Prover::BagOf(const State& s) const {
    std::set<int> bag;
    for (const auto& [k, v] : s.store) {
        if (IsSlotKey(k) && v != 0) bag.insert(v);
    }
    return bag;
}

int Prover::Record(int parent, const Move& m) {
    rt::Engine& e = h_->engine();
    State s;
    s.parent = parent;
    s.via = m.label;
    s.store = Store();
    std::string key;
    if (UserData::GetFlag(options_.goalFlag)) {
        s.kind = Kind::Goal;
        key = "goal";
    } else if (!gm_ || e.sceneName() != "GameScene") {
        s.kind = Kind::Outside;
        s.note = e.sceneName();
        key = "outside " + s.note;
        gm_ = nullptr;
    } else {
        s.view = CurrentView();
        s.surface = Surface();
        key = Key(s.store, s.view) + "|" + s.surface;
        if (!ViewObject(gm_->room)) {
            s.kind = Kind::Unbuilt;
            s.note = "room " + std::to_string(s.view.room);
        } else if (UserData::isAnimation || BlackOutController::isBlackOuting) {
            s.kind = Kind::Stuck;
            s.note =
                UserData::isAnimation ? "the animation lock stays on" : "the screen stays black";
            key = "stuck " + key;
        }
    }
    // The bag's own bookkeeping: a count that disagrees with the slots strands the player.
    int occupied = 0;
    for (int slot = 1; slot <= kSlots; ++slot) occupied += UserData::GetItemNumber(slot) != 0;
    if (s.kind == Kind::Play && UserData::GetInt("ItemCount") != occupied) {
        s.kind = Kind::Stuck;
        s.note = "ItemCount " + std::to_string(UserData::GetInt("ItemCount")) + " but " +
                 std::to_string(occupied) + " items in the bag";
        key = "stuck " + key;
    }
    for (const auto& [k, v] : s.store) {
        if (IsSlotKey(k) && v != 0) given_.insert(v);
    }
    auto [it, fresh] = index_.try_emplace(key, static_cast<int>(states_.size()));
    const int id = it->second;
    if (fresh) {
        if (options_.trace)
            std::cerr << "prove: state " << id << " from " << parent << " by " << s.via << ": "
                      << key << "\n";
        states_.push_back(std::move(s));
    }
    if (parent >= 0) {
        State& from = states_[static_cast<size_t>(parent)];
        if (std::find(from.next.begin(), from.next.end(), id) == from.next.end()) {
            from.next.push_back(id);
            int usedItem = 0;
            const std::set<int> before = BagOf(from),
                                after = BagOf(states_[static_cast<size_t>(id)]);
            for (int n : before) {
                if (!after.count(n)) {
                    used_.insert(n);
                    usedItem = n;
                }
            }
            uses_[{parent, id}] = usedItem;
        }
    }
    return id;
}

void Prover::NoteHandlers(rt::Object& view, const std::string& viewName) {
    viewsOpened_.insert(std::to_string(UserData::nowRoomNumber) + "/" + viewName);
    std::function<void(rt::Object&)> walk = [&](rt::Object& o) {
        if (HasHandler(o)) handlerObjects_.insert(viewName + "/" + o.name());
        for (auto& c : o.children()) walk(*c);
    };
    walk(view);
}

bool Prover::Reaches(const std::set<int>& targets, int skipItem) const {
    std::vector<char> seen(states_.size(), 0);
    std::deque<int> q{0};
    seen[0] = 1;
    while (!q.empty()) {
        const int i = q.front();
        q.pop_front();
        if (targets.count(i)) return true;
        for (int n : states_[static_cast<size_t>(i)].next) {
            if (seen[static_cast<size_t>(n)]) continue;
            auto u = uses_.find({i, n});
            if (skipItem && u != uses_.end() && u->second == skipItem) continue;
            seen[static_cast<size_t>(n)] = 1;
            q.push_back(n);
        }
    }
    return false;
}

void Prover::Analyse() {
    // Where the game may still be finished: the goal, and what the search could not judge
    // (views not built yet, other scenes, states beyond the bound).
    std::set<int> open, goal;
    for (size_t i = 0; i < states_.size(); ++i) {
        const State& s = states_[i];
        const int id = static_cast<int>(i);
        if (s.kind == Kind::Goal) goal.insert(id);
        int held = 0;
        for (const auto& [k, v] : s.store) held += IsSlotKey(k) && v != 0;
        if (held == kSlots) ++figures_.fullBag;
        if (s.kind == Kind::Unbuilt) figures_.unbuilt.push_back(id);
        if (s.kind == Kind::Outside) figures_.outside.push_back(id);
        if (s.kind == Kind::Goal || s.kind == Kind::Unbuilt || s.kind == Kind::Outside ||
            (s.kind == Kind::Play && !s.expanded))
            open.insert(id);
    }
    figures_.goalReached = !goal.empty();
    std::vector<std::vector<int>> back(states_.size());
    for (size_t i = 0; i < states_.size(); ++i) {
        for (int n : states_[i].next) back[static_cast<size_t>(n)].push_back(static_cast<int>(i));
    }
    std::vector<char> alive(states_.size(), 0);
    std::deque<int> q(open.begin(), open.end());
    for (int i : open) alive[static_cast<size_t>(i)] = 1;
    while (!q.empty()) {
        const int i = q.front();
        q.pop_front();
        for (int p : back[static_cast<size_t>(i)]) {
            if (!alive[static_cast<size_t>(p)]) {
                alive[static_cast<size_t>(p)] = 1;
                q.push_back(p);
            }
        }
    }
    for (size_t i = 0; i < states_.size(); ++i) {
        if (!alive[i]) figures_.deadEnds.push_back(static_cast<int>(i));
    }
    if (gm_ && gm_->itemSetting) {
        for (const auto& [n, item] : gm_->itemSetting->itemSetting) {
            if (n != 0 && !given_.count(n)) figures_.neverGiven.insert(n);
        }
    }
    for (int n : given_) {
        if (!used_.count(n)) figures_.neverUsed.insert(n);
    }
    // An item is needed when no way to the goal avoids using it; said only once the goal is
    // reached and the whole game was searched.
    if (figures_.goalReached && !figures_.bounded) {
        for (int n : given_) {
            if (!used_.count(n) || Reaches(goal, n)) figures_.notNeeded.insert(n);
        }
    }
    for (const std::string& o : handlerObjects_) {
        if (!answered_.count(o)) figures_.silentObjects.insert(o);
    }
    if (gm_ && gm_->tapTextSetting) {
        for (const auto& [id, text] : gm_->tapTextSetting->tapTextSetting) {
            if (!textsShown_.count(id)) figures_.tapTextsNeverShown.insert(id);
        }
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& dir : fs::directory_iterator(fs::path(options_.assets) / "Prefabs", ec)) {
        const std::string name = dir.path().filename().string();
        if (name.compare(0, 4, "Room") != 0 || !dir.is_directory()) continue;
        const std::string room = name.substr(4);
        for (const auto& f : fs::directory_iterator(dir.path(), ec)) {
            if (f.path().extension() != ".json") continue;
            const std::string v = room + "/" + f.path().stem().string();
            if (!viewsOpened_.count(v)) figures_.viewsNeverOpened.insert(v);
        }
    }
}

void Prover::Reindex() {
    // States recorded before a key was known to hold an entry keep their numbers; the index
    // maps each new key to the first of them, so that later states merge with it.
    index_.clear();
    for (size_t i = 0; i < states_.size(); ++i) {
        const State& s = states_[i];
        std::string key;
        switch (s.kind) {
            case Kind::Goal:
                key = "goal";
                break;
            case Kind::Outside:
                key = "outside " + s.note;
                break;
            case Kind::Stuck:
                key = "stuck " + Key(s.store, s.view) + "|" + s.surface;
                break;
            default:
                key = Key(s.store, s.view) + "|" + s.surface;
        }
        index_.try_emplace(key, static_cast<int>(i));
    }
}

std::vector<std::string> Prover::PathTo(int id) const {
    std::vector<std::string> path;
    for (int i = id; i > 0; i = states_[static_cast<size_t>(i)].parent)
        path.push_back(states_[static_cast<size_t>(i)].via);
    std::reverse(path.begin(), path.end());
    return path;
}

bool Prover::Run() {
    const auto t0 = std::chrono::steady_clock::now();
    h_ = std::make_unique<ProveHarness>(options_.assets);
    if (!h_->Boot()) return false;
    gm_ = GameManager::Find(&h_->engine());
    if (!gm_) return false;
    if (options_.rig) options_.rig(h_->engine());
    Settle();
    Quiet();
    Record(-1, {});
    live_ = 0;
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].kind != Kind::Play) continue;
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if ((options_.maxStates > 0 && figures_.expanded >= options_.maxStates) ||
            (options_.maxSeconds > 0 && elapsed >= static_cast<double>(options_.maxSeconds))) {
            figures_.bounded = true;
            break;
        }
        const int id = static_cast<int>(i);
        if (live_ != id || options_.rebuildEveryMove) Restore(id);
        live_ = id;
        if (movesOf_.size() < states_.size()) movesOf_.resize(states_.size());
        movesOf_[i] = Moves();
        states_[i].expanded = true;
        ++figures_.expanded;
        const View here = states_[i].view;
        // Moves may be added while the list is walked (sequences cut short), so by index.
        for (size_t mi = 0; mi < movesOf_[i].size(); ++mi) {
            const Move m = movesOf_[i][mi];
            if (live_ != id) Restore(id);
            const std::string before = Key(Store(), here) + "|" + Surface();
            const auto storeBefore = Store();
            rt::Object* top = TopView();
            const std::string viewName = top ? TemplateName(*top) : std::string();
            std::vector<std::string> objects;
            if (m.arrow) {
                objects.push_back("arrows/" + m.target);
            } else if (m.setting < 0) {
                if (m.thenTap.empty()) objects.push_back(viewName + "/" + m.target);
            } else if (CodeEntry* p = Puzzle()) {
                // A setting answers for the buttons that enter it and the one that judges it.
                const auto settings = p->AcceptedSettings();
                const auto& want = settings[static_cast<size_t>(m.setting)];
                for (size_t pos = 1; pos < want.size(); ++pos)
                    objects.push_back(viewName + "/" +
                                      p->EntryButton(static_cast<int>(pos), want[pos]));
                if (!p->JudgeButton().empty()) objects.push_back(viewName + "/" + p->JudgeButton());
            }
            Perform(m);
            if (m.thenTap.empty() && UserData::isAnimation &&
                h_->engine().sceneName() == "GameScene") {
                // The move started a sequence: each tap target of the view is also tried
                // while it runs.
                ++figures_.sequences;
                std::vector<Move> cut;
                for (const Move& t : movesOf_[i]) {
                    if (t.arrow || t.setting >= 0 || t.item || !t.thenTap.empty()) continue;
                    Move c = m;
                    c.thenTap = t.target;
                    c.label = m.label + ", then while it runs tap " + t.target;
                    cut.push_back(c);
                }
                movesOf_[i].insert(movesOf_[i].end(), cut.begin(), cut.end());
            }
            if (!Settle()) ++figures_.unsettled;
            const bool inGame = h_->engine().sceneName() == "GameScene";
            if (!inGame) gm_ = nullptr;
            const bool popupOrText =
                inGame && (ViewObject(gm_->popup) ||
                           (gm_->GO["TextArea"] && gm_->GO["TextArea"]->activeInHierarchy()));
            if (inGame) {
                Quiet();
                UserData::selectedItem = 0;
                gm_->SetItemBagImage();
            }
            // A puzzle's first showing writes its blank entry: those keys hold the entry.
            if (inGame && m.setting < 0) {
                if (CodeEntry* p = Puzzle()) {
                    bool learnt = false;
                    for (const auto& [key, value] : Store()) {
                        if (!storeBefore.count(key) && key != p->ClearFlag() && !IsSlotKey(key) &&
                            key != "ItemCount")
                            learnt = entryKeys_.insert(key).second || learnt;
                    }
                    if (learnt) Reindex();
                }
            }
            const int to = Record(id, m);
            if (states_[static_cast<size_t>(to)].parent == id &&
                states_[static_cast<size_t>(to)].viaMove < 0 && to != 0)
                states_[static_cast<size_t>(to)].viaMove = static_cast<int>(mi);
            ++figures_.moves;
            if (to != id || popupOrText) answered_.insert(objects.begin(), objects.end());
            // A move that changed nothing leaves the game in this state: the next move starts
            // from it without a rebuild.
            live_ = to == id && gm_ && Key(Store(), CurrentView()) + "|" + Surface() == before ? id
                                                                                               : -1;
            if (!gm_) live_ = -1;
        }
        if (options_.progress && figures_.expanded % 500 == 0)
            std::cerr << "prove: " << figures_.expanded << " expanded, " << states_.size()
                      << " states, " << figures_.moves << " moves\n";
    }
    figures_.states = static_cast<long>(states_.size());
    if (!gm_) Restore(0);  // the tables the report reads live in the game scene
    Analyse();
    figures_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    figures_.peakKb = ru.ru_maxrss;
    return true;
}

void Prover::Report(std::ostream& out) const {
    const Figures& f = figures_;
    out << "prove: " << f.states << " states (" << f.expanded << " expanded), " << f.moves
        << " moves, " << f.seconds << " s, peak memory " << f.peakKb / 1024 << " MB"
        << (f.bounded ? ", stopped at the bound" : "") << "\n";
    out << "prove: " << f.rebuilds << " rebuilds (" << f.replays << " by replaying a move), "
        << f.rebuildMismatches << " rebuilds whose views wrote the store\n";
    out << "prove: " << f.sequences
        << " moves that start a sequence (each also cut short by every tap target of its view), "
        << f.unsettled << " moves that never settled\n";
    out << "prove: " << f.fullBag << " states with a full bag\n";
    out << "prove: goal " << options_.goalFlag << (f.goalReached ? " reached" : " never reached")
        << "\n";
    for (int id : f.unbuilt)
        out << "  leads into " << states_[static_cast<size_t>(id)].note
            << ", which is not built: " << PathTo(id).size() << " moves\n";
    for (int id : f.outside)
        out << "  leaves for scene " << states_[static_cast<size_t>(id)].note << "\n";
    out << "prove: " << f.deadEnds.size() << " dead ends\n";
    // The moves that strand the player: into a dead end from a state that could still go on,
    // and every state where the game stopped taking input. Shortest first (breadth-first order).
    const std::set<int> dead(f.deadEnds.begin(), f.deadEnds.end());
    if (dead.count(0)) out << "  the start itself can never reach " << options_.goalFlag << "\n";
    int shown = 0, strands = 0;
    for (int id : f.deadEnds) {
        const State& s = states_[static_cast<size_t>(id)];
        const bool strand = s.kind == Kind::Stuck || (s.parent >= 0 && !dead.count(s.parent));
        if (!strand) continue;
        ++strands;
        if (shown >= options_.showPaths) continue;
        ++shown;
        out << "  dead end " << id << " in room " << s.view.room
            << (s.view.detail.empty() ? "" : " " + s.view.detail)
            << (s.note.empty() ? "" : " (" + s.note + ")") << ":\n";
        int step = 0;
        for (const std::string& m : PathTo(id)) out << "    " << ++step << ". " << m << "\n";
    }
    if (strands > shown) out << "  … and " << strands - shown << " more moves that strand\n";
    auto items = [&](const char* what, const std::set<int>& set) {
        out << "prove: items " << what << ":";
        for (int n : set) {
            out << ' ' << n;
            if (gm_ && gm_->itemSetting)
                out << " (" << gm_->itemSetting->GetItemData(n).itemName << ")";
        }
        out << (set.empty() ? " none" : "") << "\n";
    };
    items("never given", f.neverGiven);
    items("given but never used", f.neverUsed);
    if (f.goalReached && !f.bounded)
        items("given but not needed to finish", f.notNeeded);
    else
        out << "prove: items not needed: not judged (the goal was not reached in a whole search)\n";
    auto names = [&](const char* what, const std::set<std::string>& set) {
        out << "prove: " << set.size() << " " << what << (set.empty() ? "" : ":") << "\n";
        for (const std::string& n : set) out << "  " << n << "\n";
    };
    names("objects with a handler that never answered", f.silentObjects);
    names("views never opened", f.viewsNeverOpened);
    names("tap texts never shown", f.tapTextsNeverShown);
}

}  // namespace game::prove
