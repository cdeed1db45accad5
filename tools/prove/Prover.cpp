/*
 * Explores the game breadth-first by playing it: each state is rebuilt from its save, every move
 * found there is performed, and what came of it becomes an edge to a new or known state. Run
 * drives this a layer at a time, either in this process or in forked workers, and the results are
 * merged here in the layer's order. Two situations are one state when their play keys, views and
 * tap targets agree, and a play key leaves out store keys that have not been shown to matter. When
 * a key comes to matter, Reindex and Split revise the numbering. Analyse then walks the finished
 * graph for dead ends and unused content, and Report prints it.
 */
#include "tools/prove/Prover.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <thread>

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
#include "runtime/PrefsStore.h"
#include "tools/prove/MemoryShort.h"
#include "tools/prove/ProveHarness.h"
#include "tools/prove/WireBuffer.h"

namespace game::prove {

namespace {

constexpr int kSlots = 6;
// Bounds the taps on one position of a puzzle, so a button that does not bring up the wanted value
// cannot keep the search there for good.
constexpr int kMaxEntryTaps = 40;
const char* const kArrows[] = {"LeftButton", "RightButton", "DownButton"};

// Matches "Item1" to "Item6" and nothing else: "ItemCount" fails on its length. The last digit has
// to follow kSlots if the bag changes size.
bool IsSlotKey(const std::string& key) {
    return key.size() == 5 && key.compare(0, 4, "Item") == 0 && key[4] >= '1' && key[4] <= '6';
}

// Cuts an object's name at the first bracket, so that an instance called "Box(Clone)" compares
// equal to its template "Box". Without a bracket find gives npos and the whole name is kept.
std::string TemplateName(const rt::Object& o) {
    const std::string& n = o.name();
    return n.substr(0, n.find('('));
}

bool HasHandler(const rt::Object& o) {
    return o.getComponent<ClickEventBase>() || o.getComponent<rt::Button>();
}

// The steady clock does not jump when the time of day is set. Workers compare it with the start_
// they inherited at the fork, so they keep to the same deadline as the parent.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Appends the four raw bytes of the number. The fixed width keeps joined numbers apart without
// separators, and since the byte order is the machine's own, such strings serve as keys within one
// run.
void PutInt32(std::string& k, int32_t v) {
    k.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void PutStrings(WireBuffer& w, const std::vector<std::string>& v) {
    w.PutInt(static_cast<int64_t>(v.size()));
    for (const std::string& s : v) w.PutString(s);
}

// Mirrors PutStrings: the count first, then that many strings. A change to one needs the same
// change in the other.
std::vector<std::string> GetStrings(WireBuffer& r) {
    std::vector<std::string> v(static_cast<size_t>(r.GetInt()));
    for (std::string& s : v) s = r.GetString();
    return v;
}

// A pipe may take only part of a large message, so the rest is offered again until all is written.
// An interrupted call is repeated; any other failure gives up with the message cut short, which
// the caller must treat as fatal for the stream.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The signal handler does nothing but set this flag, as little else is allowed there. The search
// polls it between states and while it waits.
volatile std::sig_atomic_t stopAsked = 0;

void AskStop(int) {
    stopAsked = 1;
}

}  // namespace

// After a signal the search ends as it does at a bound: what was merged so far is still analysed
// and reported. Forked workers inherit the handlers, so a signal sent to the whole group makes
// them stop taking states as well.
void Prover::StopOnInterrupt() {
    std::signal(SIGINT, AskStop);
    std::signal(SIGTERM, AskStop);
}

bool Prover::StopAsked() {
    return stopAsked != 0;
}

Prover::Prover(Options options) : options_(std::move(options)) {}
Prover::~Prover() = default;

// Says whether a key's value matters to the expansion now running: the game read it first during
// this expansion, it is a bag slot, or it was known to count in this view when the layer began. It
// asks layerFacts_ and not facts_, because facts_ grows while a single process merges the layer
// but stands still in a forked worker; with the snapshot both judge alike. A key numbered since
// then is treated like an unknown one.
bool Prover::LiveNow(const std::string& key, int view) const {
    if (readFirstNow_.count(key)) return true;
    auto id = keyIds_.find(key);
    if (id == keyIds_.end() || static_cast<size_t>(id->second) >= layerFacts_.size()) return false;
    const auto k = static_cast<size_t>(id->second);
    if (slotKey_[k]) return true;
    return !layerFacts_[k].LeftOutAt(views_[static_cast<size_t>(view)].room, view);
}

// True when the key's value does not tell states apart in this view. Bag slots and puzzle entries
// answer false because PlayKey deals with them in its own way: the slots become a sorted bag and
// the entries are dropped outright.
bool Prover::LeftOut(size_t key, int view) const {
    return !slotKey_[key] && !entryKey_[key] &&
           facts_[key].LeftOutAt(views_[static_cast<size_t>(view)].room, view);
}

double Prover::Elapsed() const {
    return Now() - start_;
}

// Steps the game until it has been idle for two frames running, and returns false when settleCap
// frames pass without that. A single idle frame between two parts of a sequence therefore does not
// end the wait. Lines of text seen on the way are gathered in linesWhileSettling_, which Quiet
// empties into the expansion.
bool Prover::Settle() {
    rt::Engine& e = h_->engine();
    int quiet = 0;
    rt::Object* area = gm_ ? gm_->GO["TextArea"] : nullptr;
    // The line noted last: a line stays up for many frames, and is noted once.
    std::string noted;
    // No line has this count, so the first one shown is noted even when its count is 0.
    int notedCount = -1;
    for (int f = 0; f < options_.settleCap; ++f) {
        h_->Step();
        // A line shown while a sequence runs may be gone by the time it settles (the battery's
        // "in!" gives way to the flashlight's line): it was shown all the same.
        if (area && area->activeInHierarchy() &&
            (gm_->tapTextCount != notedCount || gm_->baseId != noted)) {
            noted = gm_->baseId;
            notedCount = gm_->tapTextCount;
            linesWhileSettling_.insert(LineShown());
        }
        // Nothing running: no black-out, no lock, no button lock, no tween, no routine.
        const bool busy = BlackOutController::isBlackOuting || UserData::isAnimation ||
                          GameManager::isPushReload || e.tweens().count() != 0 ||
                          e.scheduler().count() != 0;
        quiet = busy ? 0 : quiet + 1;
        if (quiet >= 2) return true;
    }
    return false;
}

// The view a container shows now. A view that was just replaced can still hang among the children,
// marked for destruction, and must not be taken for the current one.
rt::Object* Prover::ViewObject(rt::Object* container) const {
    if (!container) return nullptr;
    for (auto& c : container->children()) {
        if (!c->destroyPending()) return c.get();
    }
    return nullptr;
}

// The containers are asked from front to back, so a pop-up detail hides the detail under it, and
// that one hides the room. Moves are named and searched for within this one view.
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

// Describes where the player is by room number and template names, which stay the same however
// often the views are built again. It needs a live gm_.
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

// Gives a store key its number, counting up from 0. The names, the slot and entry flags and the
// facts are parallel tables indexed by that number, so they must grow together, here and nowhere
// else.
int32_t Prover::KeyId(const std::string& name) {
    auto [it, fresh] = keyIds_.try_emplace(name, static_cast<int32_t>(keyNames_.size()));
    if (fresh) {
        keyNames_.push_back(name);
        slotKey_.push_back(IsSlotKey(name));
        entryKey_.push_back(0);
        facts_.emplace_back();
    }
    return it->second;
}

// Numbers a description of tap targets, so that states hold and compare a number in place of a
// long string.
int Prover::SurfaceId(const std::string& surface) {
    auto [it, fresh] = surfaceIds_.try_emplace(surface, static_cast<int>(surfaces_.size()));
    if (fresh) surfaces_.push_back(surface);
    return it->second;
}

// The map is in the order of names while a Save is in the order of key numbers, hence the sort.
// Patch, MemoValues and StatesWithoutEachKey search or walk saves on the strength of that order.
int Prover::SaveId(const std::map<std::string, int32_t>& store) {
    Save save;
    save.reserve(store.size());
    for (const auto& [k, v] : store) save.emplace_back(KeyId(k), v);
    std::sort(save.begin(), save.end());
    return SaveId(save);
}

// Changes one key of a save and keeps it sorted. Searching for the key with the smallest possible
// value finds its pair whatever value it holds. kAbsent takes the key out, which is not the same
// as storing 0.
void Prover::Patch(Save& save, int32_t key, int32_t value) {
    auto it = std::lower_bound(save.begin(), save.end(), std::make_pair(key, INT32_MIN));
    const bool held = it != save.end() && it->first == key;
    if (value == kAbsent) {
        if (held) save.erase(it);
    } else if (held) {
        it->second = value;
    } else {
        save.insert(it, {key, value});
    }
}

// The number of the save that results from applying changes to a known one. No changes give the
// base back without unpacking it. The work is done in scratchSave_, so nothing else may be held in
// that buffer across the call.
int Prover::PatchedSave(int base, const std::vector<std::pair<std::string, int32_t>>& changes) {
    if (changes.empty()) return base;
    Save& save = scratchSave_;
    saves_.Get(base, save);
    for (const auto& [name, value] : changes) Patch(save, KeyId(name), value);
    return SaveId(save);
}

// Walks both sorted maps side by side and lists what turns the first into the second. From {A=1,
// B=2} to {B=3, C=4} it gives A=kAbsent, B=3 and C=4. Names are used rather than key numbers,
// because a worker makes this list and numbers are handed out only where results are merged.
std::vector<std::pair<std::string, int32_t>> Prover::Changes(
    const std::map<std::string, int32_t>& before, const std::map<std::string, int32_t>& after) {
    std::vector<std::pair<std::string, int32_t>> out;
    auto b = before.begin();
    auto a = after.begin();
    while (b != before.end() || a != after.end()) {
        if (a == after.end() || (b != before.end() && b->first < a->first)) {
            out.emplace_back(b->first, kAbsent);
            ++b;
        } else if (b == before.end() || a->first < b->first) {
            out.push_back(*a);
            ++a;
        } else {
            if (a->second != b->second) out.push_back(*a);
            ++a;
            ++b;
        }
    }
    return out;
}

// Equal saves share one number, so saves can be compared by number. Growth of the table shows that
// this one is new, and only then is its bag looked through. The start goes through here too, so
// items it already holds count as given.
int Prover::SaveId(const Save& save) {
    const size_t known = saves_.size();
    const int id = saves_.Intern(save);
    // Every save is one a move led to: the items in its bag were given.
    if (saves_.size() > known) {
        for (const auto& [k, v] : save) {
            if (slotKey_[static_cast<size_t>(k)] && v != 0) given_.insert(v);
        }
    }
    return id;
}

// The save fills the upper half and the view is spread over all the bits. Different pairs may
// still collide, so the lookups that use it compare the pair itself.
uint64_t Prover::SaveViewHash(int save, int view) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(save)) << 32) ^
           (static_cast<uint64_t>(static_cast<uint32_t>(view)) * 0xC2B2AE3D27D4EB4Full);
}

// Remembers which play key a save has in a view, so that PlayKey runs once for each pair. The
// entry's position in savePlay_ is the number stored in playOf_, so the push must follow a fresh
// insertion at once. Several saves may share a play number. Reindex drops the pairs whose play key
// may have changed.
int Prover::PlayNumber(int save, int view) {
    auto same = [&](int32_t e) {
        const auto& entry = savePlay_[static_cast<size_t>(e)];
        return entry[0] == save && entry[1] == view;
    };
    const auto [e, fresh] =
        playOf_.Insert(SaveViewHash(save, view), static_cast<int32_t>(savePlay_.size()), same);
    if (fresh) {
        savePlay_.push_back({save, view, plays_.Intern(PlayKey(save, view))});
    }
    return savePlay_[static_cast<size_t>(e)][2];
}

int Prover::ViewId(const View& view) {
    auto [it, fresh] = viewIds_.try_emplace(std::make_tuple(view.room, view.detail, view.detail2),
                                            static_cast<int>(views_.size()));
    if (fresh) views_.push_back(view);
    return it->second;
}

// The parts are joined with zero bytes between them, so that "ab" with "c" and "a" with "bc" stay
// apart. The label takes part as well, so moves that do the same but read differently in a path
// are kept as different moves.
int Prover::MoveId(const Move& m) {
    std::string k = m.target + '\0' + m.thenTap + '\0' + m.label + '\0';
    PutInt32(k, m.arrow);
    PutInt32(k, m.item);
    PutInt32(k, m.setting);
    auto [it, fresh] = moveIds_.try_emplace(std::move(k), static_cast<int32_t>(moveTable_.size()));
    if (fresh) moveTable_.push_back(m);
    return it->second;
}

// Goes from the state to its shared list of moves, and from there to the move itself. It may be
// asked only for an expanded state, since others have no list.
const Prover::Move& Prover::MoveOf(int state, int move) const {
    const State& s = states_[static_cast<size_t>(state)];
    return moveTable_[static_cast<size_t>(
        moveLists_[static_cast<size_t>(s.moveList)][static_cast<size_t>(move)])];
}

size_t Prover::MoveCount(const State& s) const {
    return s.moveList < 0 ? 0 : moveLists_[static_cast<size_t>(s.moveList)].size();
}

// usedItems_ is sorted by move and then item, and 0 is below every item number stored, so the
// search lands on the move's own entry if there is one. The result 0 means that the move used up
// nothing.
int Prover::ItemUsed(int64_t move) const {
    auto it = std::lower_bound(usedItems_.begin(), usedItems_.end(), std::make_pair(move, 0));
    return it != usedItems_.end() && it->first == move ? it->second : 0;
}

// An estimate for the progress lines; no decision of the search rests on it.
size_t Prover::HeldBytes() const {
    // Hashed containers: about a node (two pointers and the allocator's header) an entry, and
    // a bucket pointer.
    constexpr size_t kNode = 40;
    size_t bytes = saves_.bytes() + states_.size() * sizeof(State) +
                   moveTo_.size() * sizeof(int32_t) +
                   usedItems_.size() * sizeof(usedItems_.front()) + index_.bytes() +
                   playOf_.bytes() + savePlay_.size() * sizeof(savePlay_.front());
    bytes += plays_.bytes();
    for (const auto& list : moveLists_) bytes += sizeof list + list.capacity() * sizeof(int32_t);
    for (const MemoEntry& m : memo_) bytes += sizeof m + m.capacity() * sizeof(int32_t);
    bytes += memoPlaces_.bytes();
    for (const auto& groups : memoGroups_) {
        for (const MemoGroup& g : groups) {
            bytes +=
                sizeof g +
                (g.keys.capacity() + g.values.capacity() + g.entries.capacity()) * sizeof(int32_t) +
                g.hashes.capacity() * sizeof(uint64_t) + g.index.bytes();
        }
    }
    bytes += pending_.size() * sizeof(Arrival) + pendingMoves_.size() * sizeof(pendingMoves_[0]);
    bytes += pendingOf_.bytes() + moveListOf_.bytes();
    for (const std::string& k : enteredLearnt_) bytes += kNode + k.capacity();
    return bytes;
}

// Lists the distinct ways onward from a state as pairs of target state and item used up. Two moves
// to the same state stay apart when one of them costs an item. Moves without a recorded target are
// skipped.
std::vector<std::pair<int, int>> Prover::Next(int id) const {
    std::vector<std::pair<int, int>> next;
    const State& s = states_[static_cast<size_t>(id)];
    for (size_t m = 0; m < MoveCount(s); ++m) {
        const int64_t at = s.movesAt + static_cast<int64_t>(m);
        const int to = moveTo_[static_cast<size_t>(at)];
        if (to < 0) continue;
        const std::pair<int, int> e{to, ItemUsed(at)};
        if (std::find(next.begin(), next.end(), e) == next.end()) next.push_back(e);
    }
    return next;
}

std::string Prover::Via(const State& s) const {
    return s.parent < 0 || s.viaMove < 0 ? std::string() : MoveOf(s.parent, s.viaMove).label;
}

std::map<std::string, int32_t> Prover::Names(const Save& save) const {
    std::map<std::string, int32_t> store;
    for (const auto& [k, v] : save) store.emplace(keyName(k), v);
    return store;
}

// A key the save lacks reads as 0, as it does in Held, so callers need not tell an absent key from
// a zero one.
int32_t Prover::Value(const State& s, const std::string& key) const {
    auto id = keyIds_.find(key);
    if (id == keyIds_.end()) return 0;
    const int32_t v = saves_.Find(s.save, id->second);
    return v == kAbsent ? 0 : v;
}

int32_t Prover::Held(const std::string& key) const {
    // Read past the game's store reads: the prover's own looks are not the game's.
    const auto& values = h_->engine().prefs().values();
    auto it = values.find(key);
    return it == values.end() ? 0 : it->second;
}

// Folds the four fields in one after another, so the order matters and the same number in another
// field gives another hash. The index compares whole slots after a match.
uint64_t Prover::Slot::Hash() const {
    uint64_t h = static_cast<uint64_t>(static_cast<unsigned char>(kind));
    for (int32_t v : {what, static_cast<int32_t>(view), static_cast<int32_t>(surface)})
        h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull + 0x9E3779B97F4A7C15ull;
    return h;
}

// The identity of a recorded state. A stuck state differs from a state of play by its letter, even
// when play key, view and tap targets agree. It must build the same slot as the overload for
// arrivals, because Place compares one with the other.
Prover::Slot Prover::SlotOf(const State& s) const {
    // Every way into the goal is one state; another scene is one state by its name.
    if (s.kind == Kind::Goal) return {'g', 0, 0, 0};
    if (s.kind == Kind::Outside) return {'o', s.note, 0, 0};
    return {s.kind == Kind::Stuck ? 'S' : 'P', s.play, s.view, s.surface};
}

// Unlike the overload for states it may add to the tables, as the note or the pair of save and
// view can be new.
Prover::Slot Prover::SlotOf(const Arrival& a) {
    if (a.kind == Kind::Goal) return {'g', 0, 0, 0};
    if (a.kind == Kind::Outside) return {'o', NoteId(a.note), 0, 0};
    return {a.kind == Kind::Stuck ? 'S' : 'P', PlayNumber(a.save, a.view), a.view, a.surface};
}

// The new number equals the size of notes_ only when the note was not known, and that is what the
// second line tests before storing the text.
int Prover::NoteId(const std::string& note) {
    const int id = noteIds_.try_emplace(note, static_cast<int>(notes_.size())).first->second;
    if (id == static_cast<int>(notes_.size())) notes_.push_back(note);
    return id;
}

// Tells whether two saves that fell into one state differ in a key that is left out in this view.
// Such a difference is invisible now but would separate them if the key came to count, so Place
// keeps the arrival when this is true.
bool Prover::DiffersLeftOut(int saveA, int saveB, int view) const {
    if (saveA == saveB) return false;
    return !saves_.Zip(saveA, saveB, [this, view](int32_t key, int32_t x, int32_t y) {
        return x == y || !LeftOut(static_cast<size_t>(key), view);
    });
}

// Builds what identifies a save in a view. Zero values are skipped, so a key set to 0 and a key
// not set are the same. Item 5 in slot 1 with item 2 in slot 3 gives the same key as item 2 in
// slot 2 with item 5 in slot 4: both bags sort to 2, 5. The result is a reference to scratchPlay_
// and lasts until the next call.
const Prover::Save& Prover::PlayKey(int save, int view) const {
    // The bag counts as a multiset: the same items in other slots are the same state. Kept
    // for every save and view seen, so packed as a save: the keys that count with their
    // values, then the items in order, each under a number past every key's.
    Save& k = scratchPlay_;
    k.clear();
    std::vector<int32_t>& bag = scratchBag_;
    bag.clear();
    saves_.ForEach(save, [&](int32_t key, int32_t value) {
        const auto i = static_cast<size_t>(key);
        if (slotKey_[i]) {
            if (value != 0) bag.push_back(value);
        } else if (value != 0 && !entryKey_[i] && !LeftOut(i, view)) {
            k.emplace_back(key, value);
        }
    });
    std::sort(bag.begin(), bag.end());
    // kBagPlace lies above every key number, so the bag follows the keys and the whole stays
    // sorted.
    for (size_t i = 0; i < bag.size(); ++i)
        k.emplace_back(kBagPlace + static_cast<int32_t>(i), bag[i]);
    return k;
}

// Uses the number of the whole save where SlotOf uses the play number: arrivals that share a state
// but differ in a key that is left out must stay apart here.
uint64_t Prover::WholeHash(const Arrival& a) {
    // Only states of play (and stuck ones) are kept aside: by save, view and tap targets.
    return Slot{a.kind == Kind::Stuck ? 'S' : 'P', a.save, a.view, a.surface}.Hash();
}

// Sends a press and a release at the middle of the object's hit area through the engine's input,
// then steps one frame so that they are handled. Going through the pointer system means the game
// decides what the tap meets. It is false when the object has no hit area.
bool Prover::TapObject(rt::Object& o) {
    auto r = rt::PointerSystem::worldHitRect(o);
    if (!r) return false;
    const rt::Vec2 c = r->center();
    h_->engine().pushPointer({rt::PointerInput::Down, c, 0});
    h_->engine().pushPointer({rt::PointerInput::Up, c, 0});
    h_->Step();
    return true;
}

// Looks for the object in the view on top, the view itself included, and taps it only if it can be
// hit now. During a sequence the target may be gone or covered, and then nothing is sent.
bool Prover::TapNamed(const std::string& name) {
    rt::Object* top = TopView();
    if (!top) return false;
    rt::Object* o = top->name() == name ? top : top->findDeep(name);
    if (!o || !rt::PointerSystem::hittable(*o)) return false;
    return TapObject(*o);
}

// Taps the first slot that holds the item. Slots without a button are passed over, and the result
// is false when no slot will do.
bool Prover::SelectItem(int item) {
    for (int s = 1; s <= kSlots; ++s) {
        if (Held("Item" + std::to_string(s)) != item || !gm_->itemButton[s]) continue;
        return TapObject(gm_->itemButton[s]->object());
    }
    return false;
}

// The first line of a text goes by its base id. A later one gets its count added: base id "X" at
// count 2 becomes "XContinuation2", the form in which textsShown_ is compared with the text table.
std::string Prover::LineShown() const {
    return gm_->tapTextCount == 0
               ? gm_->baseId
               : gm_->baseId + "Continuation" + std::to_string(gm_->tapTextCount);
}

// Closes pop-ups and text boxes one a round, noting each line shown, until neither is left. If a
// tap finds nothing to hit, the game's own hiding method is called, so a round still makes
// headway. After 30 rounds both are closed by force, because moves must start from a view with
// nothing lying over it. It returns early when the game scene has been left.
void Prover::Quiet(Expansion& x) {
    x.texts.insert(x.texts.end(), linesWhileSettling_.begin(), linesWhileSettling_.end());
    linesWhileSettling_.clear();
    // Pop-ups and the text box are closed the way a player closes them: with a tap.
    for (int i = 0; i < 30; ++i) {
        if (h_->engine().sceneName() != "GameScene") return;
        // The line in the box now, before a tap on a pop-up closes the box with it.
        rt::Object* area = gm_->GO["TextArea"];
        const bool textShown = area && area->activeInHierarchy();
        if (textShown) x.texts.push_back(LineShown());
        if (rt::Object* pop = ViewObject(gm_->popup)) {
            rt::Object* hit = nullptr;
            // Depth first, and the first object that can be hit wins. Hidden branches are cut off
            // at their root.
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

// Writes down what can be tapped in the top view, and where, in the order of the object tree:
// "Door@120,300;" for a handler whose hit area is centred there. It is part of a state's identity
// and also how Restore checks that a rebuilt view offers the same targets. Coordinates are cut to
// whole numbers, so shifts of less than a pixel mostly go unnoticed.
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

void Prover::Restore(int id, Expansion& x, int depth) {
    Restore(id, Names(saveOf(states_[static_cast<size_t>(id)])), x, depth);
}

// Brings the running game into a recorded state. It writes the save into the store, resets the
// statics, opens room, detail and second detail through the game's own methods, and then compares
// store and tap targets with the record. If they differ in a way that counts, it rebuilds the
// parent instead and repeats the move that first led here, which may in turn go back further.
// `want` is the state's save by key names.
void Prover::Restore(int id, const std::map<std::string, int32_t>& want, Expansion& x, int depth) {
    const State& s = states_[static_cast<size_t>(id)];
    const View& view = viewOf(s);
    rt::Engine& e = h_->engine();
    ++x.counts.rebuilds;
    // A move that left the game scene set gm_ to null, so the scene has to be loaded again before
    // a view can be built.
    if (e.sceneName() != "GameScene" || !gm_) {
        e.loadScene("GameScene");
        Settle();
        gm_ = GameManager::Find(&e);
    }
    auto load = [&] {
        e.prefs().eraseAll();
        for (const auto& [k, v] : want) e.prefs().set(k, v);
    };
    // Filling the store is not the game's doing: with observing_ on, every key set here would look
    // written by the game.
    observing_ = false;
    load();
    // What the game reads and writes from here on is the rebuild's.
    accessed_.clear();
    observing_ = true;
    // These flags live outside the store, so loading the save does not bring them back to rest.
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
    UserData::nowRoomNumber = view.room;
    gm_->ChangeRoom(view.room);
    Settle();
    // Views are recorded by their object's name, while the calls below take the part after the
    // prefix: "Detail_Box" is opened as "Box". A name without the prefix is passed as it is.
    auto strip = [](const std::string& t) {
        return t.compare(0, 7, "Detail_") == 0 ? t.substr(7) : t;
    };
    if (!view.detail.empty()) {
        gm_->ShowDetail(strip(view.detail));
        Settle();
    }
    if (!view.detail2.empty()) {
        gm_->ShowDetailPop(strip(view.detail2));
        Settle();
    }
    Quiet(x);
    // A view's start-up may write the store (a room that puts its cushion back clears the
    // flag that it was aside): then the state is not one the game rebuilds, and it is reached
    // again by rebuilding its parent and replaying the move. So is a view whose tap targets the
    // rebuild places otherwise than play left them.
    // Keys the game has not read are written back as the state holds them: no start-up
    // looked at them, so the view it built is the same either way.
    const std::map<std::string, int32_t> now = Store();
    bool storeDiffers = false;
    if (now != want) {
        // A missing key and a 0 count as equal, and a difference in a key that is not live here is
        // let pass. The first loop below covers keys that were added or changed, the second those
        // that went missing.
        auto counts = [&](const std::string& k, int32_t a, int32_t b) {
            if (a == b || !LiveNow(k, s.view)) return;
            storeDiffers = true;
            if (options_.trace)
                std::cerr << "prove: rebuilding state " << id << " wrote " << k << "=" << a << "\n";
        };
        for (const auto& [k, v] : now) {
            auto it = want.find(k);
            counts(k, v, it == want.end() ? 0 : it->second);
        }
        for (const auto& [k, v] : want) {
            if (!now.count(k)) counts(k, 0, v);
        }
        if (storeDiffers) {
            // A difference that counts is settled further down by a replay, or by loading again if
            // there is nothing to replay. One that does not count is undone at once, so that moves
            // start from the recorded save.
            ++x.counts.rebuildMismatches;
        } else {
            ++x.counts.unreadWritesBack;
            observing_ = false;
            load();
            observing_ = true;
        }
    }
    gm_->SetItemBagImage();
    // The start has no parent and cannot be replayed. The depth limit ends a chain of replays at
    // 50 steps back.
    if ((storeDiffers || Surface() != surfaces_[static_cast<size_t>(s.surface)]) && s.parent >= 0 &&
        s.viaMove >= 0 && depth < 50) {
        ++x.counts.replays;
        if (options_.trace)
            std::cerr << "prove: rebuilding state " << id << " in " << view.room << '/'
                      << view.detail << '/' << view.detail2 << " replays its move: "
                      << (storeDiffers
                              ? "the store"
                              : Surface() + " for " + surfaces_[static_cast<size_t>(s.surface)])
                      << "\n";
        // The parent may itself need a replay, so this can recurse. The move is then performed as
        // Expand does it, followed by the same settling and closing of boxes, so the game ends
        // where the search once found it. Keys written by a puzzle entry on the way are noted like
        // those of any move.
        Restore(s.parent, x, depth + 1);
        Perform(MoveOf(s.parent, s.viaMove), x.entryKeys);
        Settle();
        Quiet(x);
        UserData::selectedItem = 0;
        gm_->SetItemBagImage();
    } else if (storeDiffers) {
        observing_ = false;
        load();  // the start: nothing to replay
        observing_ = true;
    }
}

// Lists what a player could try here: each accepted setting of a puzzle, then each tap target bare
// and with each kind of item held, then the arrows. The order fixes the move numbers within the
// state and, with them, which of several equally short paths is found first.
std::vector<Prover::Move> Prover::Moves(Expansion& x) {
    std::vector<Move> moves;
    rt::Object* top = TopView();
    if (!top) return moves;
    const std::string viewName = TemplateName(*top);
    NoteHandlers(*top, viewName, x);
    std::set<std::string> entry;
    CodeEntry* puzzle = Puzzle();
    std::vector<std::vector<int>> settings;
    // The buttons that enter a setting are left out of the plain taps, because trying every
    // half-entered code would multiply the states. Positions count from 1, so element 0 of a
    // setting is passed over.
    if (puzzle) {
        settings = puzzle->AcceptedSettings();
        for (const auto& s : settings) {
            for (size_t p = 1; p < s.size(); ++p)
                entry.insert(puzzle->EntryButton(static_cast<int>(p), s[p]));
        }
    }
    std::vector<int> items;
    for (int s = 1; s <= kSlots; ++s) {
        const int n = Held("Item" + std::to_string(s));
        // Two slots with the same item would give the same moves twice.
        if (n != 0 && std::find(items.begin(), items.end(), n) == items.end()) items.push_back(n);
    }
    std::vector<std::string> names;
    std::function<void(rt::Object&)> walk = [&](rt::Object& o) {
        // Taps find their target by name, so a second object with the same name in the view adds
        // no move.
        if (rt::PointerSystem::hittable(o) && HasHandler(o) && !entry.count(o.name()) &&
            std::find(names.begin(), names.end(), o.name()) == names.end())
            names.push_back(o.name());
        for (auto& c : o.children()) walk(*c);
    };
    walk(*top);
    // A setting of 3, 1, 4 in view "Box" becomes the move "enter 3,1,4 in Box". Its index i is
    // what EnterSetting later uses to fetch the same setting again.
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
    // Arrows lie outside the top view, so they are fetched from the game manager, and they are
    // tried without an item only.
    for (const char* a : kArrows) {
        rt::Object* o = gm_->GO[a];
        if (o && o->activeInHierarchy())
            moves.push_back({a, true, 0, -1, std::string("arrow ") + a});
    }
    return moves;
}

// Taps a puzzle's buttons until each position holds the wanted value, then taps the judging button
// if the puzzle has one. The puzzle is looked up again after each tap, since a tap may solve it
// and take its view away. Keys whose value an entry tap changed go into `learnt`, apart from the
// flag that marks the puzzle as cleared.
void Prover::EnterSetting(int setting, std::vector<std::string>& learnt) {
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
            // Positions that already hold the right value need no tap, so an entry half made in an
            // earlier visit is completed from where it stands.
            if (pos >= held.size() || held[pos] == want[pos]) break;
            const std::string clear = p->ClearFlag();
            const auto before = Store();
            if (!TapNamed(p->EntryButton(static_cast<int>(pos), want[pos]))) return;
            Settle();
            // The keys an entry tap writes hold the puzzle's entry.
            for (const auto& [key, value] : Store()) {
                auto b = before.find(key);
                if (key != clear && (b == before.end() || b->second != value))
                    learnt.push_back(key);
            }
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

// Carries out one move: choose the item if there is one, then tap the arrow, enter the setting or
// tap the target. It does not wait for the result, because Expand looks at the animation lock
// right afterwards; the caller has to call Settle.
void Prover::Perform(const Move& m, std::vector<std::string>& learnt) {
    if (m.item) {
        SelectItem(m.item);
        Settle();
    }
    if (m.arrow) {
        if (rt::Object* o = gm_->GO[m.target]) TapObject(*o);
    } else if (m.setting >= 0) {
        EnterSetting(m.setting, learnt);
    } else {
        TapNamed(m.target);
    }
    if (!m.thenTap.empty()) {
        // Only a few frames pass here, without settling, so that the second tap falls into the
        // running sequence.
        h_->Step(options_.interruptAfter);
        TapNamed(m.thenTap);
    }
}

// The kinds of item in a save's bag, sorted and each once. Link depends on the order for its
// binary search. Since counts are lost, using one of two equal items does not show as a use.
std::vector<int32_t> Prover::BagOf(int save) const {
    std::vector<int32_t> bag;
    saves_.ForEach(save, [&](int32_t k, int32_t v) {
        if (slotKey_[static_cast<size_t>(k)] && v != 0) bag.push_back(v);
    });
    std::sort(bag.begin(), bag.end());
    bag.erase(std::unique(bag.begin(), bag.end()), bag.end());
    return bag;
}

// Sorts the present situation into a kind. The goal is asked first, so a move that sets the goal
// flag counts as reaching it even if it also leaves the scene. Only inside the game scene are view
// and tap targets read, as they need gm_.
Prover::Outcome Prover::Observe() {
    rt::Engine& e = h_->engine();
    Outcome o;
    o.store = Store();
    if (Held(options_.goalFlag) == 1) {
        o.kind = Kind::Goal;
    } else if (!gm_ || e.sceneName() != "GameScene") {
        o.kind = Kind::Outside;
        o.note = e.sceneName();
        // The manager went with its scene. The null makes the next Restore load the scene again.
        gm_ = nullptr;
    } else {
        o.view = CurrentView();
        o.surface = Surface();
        // The room changed but its container shows no view: a way into a part that is not there to
        // be built.
        if (!ViewObject(gm_->room)) {
            o.kind = Kind::Unbuilt;
            o.note = "room " + std::to_string(o.view.room);
        } else if (UserData::isAnimation || BlackOutController::isBlackOuting) {
            o.kind = Kind::Stuck;
            o.note =
                UserData::isAnimation ? "the animation lock stays on" : "the screen stays black";
        }
    }
    // The bag's own bookkeeping: a count that disagrees with the slots strands the player.
    int occupied = 0;
    // With ItemCount at 3 and two slots filled the state is called stuck, and so it is not
    // explored further.
    for (int slot = 1; slot <= kSlots; ++slot) occupied += Held("Item" + std::to_string(slot)) != 0;
    if (o.kind == Kind::Play && Held("ItemCount") != occupied) {
        o.kind = Kind::Stuck;
        o.note = "ItemCount " + std::to_string(Held("ItemCount")) + " but " +
                 std::to_string(occupied) + " items in the bag";
    }
    return o;
}

// Plays every move of one state and returns what each did, without touching the search's tables.
// That lets a forked worker run it: views, keys and tap targets are handed back by name, and Merge
// gives them numbers. The game is rebuilt before a move unless the move before left it in this
// state.
Prover::Expansion Prover::Expand(int id) {
    Expansion x;
    const std::map<std::string, int32_t> base = Names(saveOf(states_[static_cast<size_t>(id)]));
    readFirstNow_.clear();
    auto rebuild = [&] {
        const double t = Now();
        const long f = h_->frames();
        Restore(id, base, x);
        x.counts.rebuildFrames += h_->frames() - f;
        x.counts.rebuildSeconds += Now() - t;
    };
    rebuild();
    x.moves = Moves(x);
    bool live = true;
    // Moves may be added while the list is walked (sequences cut short), so by index.
    for (size_t mi = 0; mi < x.moves.size(); ++mi) {
        // A rebuild costs many frames, so it is skipped while the game still stands in the state.
        // The rebuildEveryMove option forces it from the second move on, the first having just had
        // its own.
        if (!live || (options_.rebuildEveryMove && mi > 0)) rebuild();
        const double t = Now();
        const long f = h_->frames();
        // A copy, because the insertion further down can move the list's storage while m is still
        // in use.
        const Move m = x.moves[mi];
        // Cleared for each move, so that a key written by an earlier move can still be seen as
        // read first in this one. readFirstNow_ is not cleared, as it gathers over the whole
        // expansion.
        accessed_.clear();
        writtenNow_.clear();
        const auto storeBefore = Store();
        const View viewBefore = CurrentView();
        const std::string surfaceBefore = Surface();
        Expansion::Result r;
        rt::Object* top = TopView();
        const std::string viewName = top ? TemplateName(*top) : std::string();
        // Notes which objects this move tries out. If it changes the state or shows something,
        // they count as having answered. A sequence cut short by a second tap lists none of its
        // tap targets, as it would not be clear which of them answered.
        if (m.arrow) {
            r.objects.push_back("arrows/" + m.target);
        } else if (m.setting < 0) {
            if (m.thenTap.empty()) r.objects.push_back(viewName + "/" + m.target);
        } else if (CodeEntry* p = Puzzle()) {
            // A setting answers for the buttons that enter it and the one that judges it.
            const auto settings = p->AcceptedSettings();
            const auto& want = settings[static_cast<size_t>(m.setting)];
            for (size_t pos = 1; pos < want.size(); ++pos)
                r.objects.push_back(viewName + "/" +
                                    p->EntryButton(static_cast<int>(pos), want[pos]));
            if (!p->JudgeButton().empty()) r.objects.push_back(viewName + "/" + p->JudgeButton());
        }
        Perform(m, r.entryKeys);
        if (m.thenTap.empty() && UserData::isAnimation && h_->engine().sceneName() == "GameScene") {
            // The move started a sequence: each tap target of the view is also tried while it
            // runs.
            ++x.counts.sequences;
            std::vector<Move> cut;
            for (const Move& c : x.moves) {
                // Only plain taps are added as interruptions, and a move that is itself cut short
                // starts no further ones, so the list grows by at most one round for each of the
                // first moves.
                if (c.arrow || c.setting >= 0 || c.item || !c.thenTap.empty()) continue;
                Move s = m;
                s.thenTap = c.target;
                s.label = m.label + ", then while it runs tap " + c.target;
                cut.push_back(s);
            }
            x.moves.insert(x.moves.end(), cut.begin(), cut.end());
        }
        if (!Settle()) ++x.counts.unsettled;
        const bool inGame = h_->engine().sceneName() == "GameScene";
        if (!inGame) gm_ = nullptr;
        // Must be read before Quiet, which closes the very boxes it asks about.
        r.popupOrText =
            inGame && (ViewObject(gm_->popup) ||
                       (gm_->GO["TextArea"] && gm_->GO["TextArea"]->activeInHierarchy()));
        if (inGame) {
            Quiet(x);
            UserData::selectedItem = 0;
            gm_->SetItemBagImage();
        }
        // A puzzle's first showing writes its blank entry: those keys hold the entry.
        if (inGame && m.setting < 0) {
            if (CodeEntry* p = Puzzle()) {
                for (const auto& [key, value] : Store()) {
                    // A key that was missing before the move and is there with a puzzle on show is
                    // taken to hold the entry, unless it is the cleared flag, a bag slot or the
                    // item count. Those have meaning of their own and must stay in the state.
                    if (!storeBefore.count(key) && key != p->ClearFlag() && !IsSlotKey(key) &&
                        key != "ItemCount")
                        r.entryKeys.push_back(key);
                }
            }
        }
        r.out = Observe();
        // True when the move ended in another view of the game scene. Merge then learns that the
        // keys the move did not write were carried into that view.
        r.entered = (r.out.kind == Kind::Play || r.out.kind == Kind::Stuck ||
                     r.out.kind == Kind::Unbuilt) &&
                    !(r.out.view == viewOf(states_[static_cast<size_t>(id)]));
        r.written.assign(writtenNow_.begin(), writtenNow_.end());
        // A move that changed nothing leaves the game in this state: the next move starts
        // from it without a rebuild.
        live = gm_ && r.out.kind == Kind::Play && r.out.store == storeBefore &&
               r.out.view == viewBefore && r.out.surface == surfaceBefore;
        // Taken against the state's own save, because Merge applies the list to exactly that save.
        // The full store is then dropped, which keeps the message from a worker short.
        r.out.changes = Changes(base, r.out.store);
        r.out.store.clear();
        x.results.push_back(std::move(r));
        x.counts.moveFrames += h_->frames() - f;
        x.counts.moveSeconds += Now() - t;
    }
    x.readFirst.assign(readFirstNow_.begin(), readFirstNow_.end());
    return x;
}

// Marks keys as holding a puzzle's entry and returns whether one of them is new. PlayKey drops
// such keys, so after a true result the play numbers are out of date and the caller has to call
// Reindex.
bool Prover::LearnEntryKeys(const std::vector<std::string>& keys) {
    bool learnt = false;
    for (const std::string& k : keys) {
        char& e = entryKey_[static_cast<size_t>(KeyId(k))];
        learnt = learnt || !e;
        e = 1;
    }
    return learnt;
}

// The part of a state that a remembered expansion must match exactly. Unlike the play key it keeps
// each item in its slot, since SelectItem taps the slot itself. View 3, tap targets 7 and item 9
// under key 4 give (0, 3), (1, 7), (6, 9). The result lives in scratchPlace_ until the next call.
const Prover::Save& Prover::MemoPlace(const State& s) const {
    // View, tap targets and bag slots, packed as a save: the view and the tap targets under
    // numbers of their own, then each slot's item under its key's number past those.
    Save& k = scratchPlace_;
    k.clear();
    k.emplace_back(0, s.view);
    k.emplace_back(1, s.surface);
    saves_.ForEach(s.save, [&](int32_t key, int32_t value) {
        if (slotKey_[static_cast<size_t>(key)] && value != 0) k.emplace_back(2 + key, value);
    });
    return k;
}

// Looks up the values of the given keys in a save, leaves them in scratchValues_ in the same order
// and returns their hash. Callers use both, so the buffer must be read before the next call. A key
// the save lacks gets kAbsent, so for this purpose it differs from a 0.
uint64_t Prover::MemoValues(int save, const std::vector<int32_t>& keys) const {
    // `keys` are sorted: one walk through the save.
    std::vector<int32_t>& values = scratchValues_;
    values.assign(keys.size(), kAbsent);
    size_t i = 0;
    saves_.ForEach(save, [&](int32_t key, int32_t value) {
        while (i < keys.size() && keys[i] < key) ++i;
        if (i < keys.size() && keys[i] == key) values[i++] = value;
    });
    uint64_t hash = keys.size();
    for (int32_t v : values) hash = (hash ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
    return hash;
}

// Finds the remembered expansion whose read keys had exactly the wanted values, or -1. The values
// of all entries lie end to end: with 3 keys, entry 2 occupies places 6 to 8. A group without keys
// matches any save, which is right, because its expansion read nothing that could differ.
int Prover::MemoGroup::Find(uint64_t hash, const std::vector<int32_t>& want) const {
    auto same = [&](int32_t e) {
        return std::equal(
            want.begin(), want.end(),
            values.begin() + static_cast<int64_t>(e) * static_cast<int64_t>(keys.size()));
    };
    // Most groups hold a few entries: those are compared one by one, without an index.
    if (entries.size() < kIndexFrom) {
        for (size_t e = 0; e < entries.size(); ++e) {
            if (same(static_cast<int32_t>(e))) return entries[e];
        }
        return -1;
    }
    const int32_t at = index.Find(hash, same);
    return at < 0 ? -1 : entries[static_cast<size_t>(at)];
}

void Prover::MemoGroup::Add(uint64_t hash, const std::vector<int32_t>& kept, int entry) {
    hashes.push_back(hash);
    entries.push_back(entry);
    values.insert(values.end(), kept.begin(), kept.end());
    // On reaching the threshold, the entries so far are indexed from their stored hashes in one
    // go, and later ones join singly. The comparison answers false because CommitMemo has already
    // made sure that the values are new to the group.
    if (entries.size() == kIndexFrom) {
        for (size_t e = 0; e < entries.size(); ++e)
            index.Insert(hashes[e], static_cast<int32_t>(e), [](int32_t) { return false; });
    } else if (entries.size() > kIndexFrom) {
        index.Insert(hash, static_cast<int32_t>(entries.size() - 1), [](int32_t) { return false; });
    }
}

int32_t Prover::MemoString(const std::string& text) {
    auto [it, fresh] = memoStringIds_.try_emplace(text, static_cast<int32_t>(memoStrings_.size()));
    if (fresh) memoStrings_.push_back(text);
    return it->second;
}

// Packs an expansion into a flat list of numbers, so that a later state with the same view, tap
// targets, bag and read values can take over its outcomes without being played. Merge must have
// filled in each result's save before this is called.
void Prover::Remember(int id, const Expansion& x) {
    // Only an expansion that is a function of the state's own keys: no rebuild whose view
    // wrote the store (what it did then hangs on what the search had learnt), none replayed
    // from the parent, every move settled.
    const Figures& c = x.counts;
    if (!options_.remember || c.memoHits || c.rebuildMismatches || c.unreadWritesBack ||
        c.replays || c.unsettled)
        return;
    // The order of the fields is a contract with CommitMemo, which reads the first list, and with
    // MergeRemembered, which reads on through the results. A field added here has to be read or
    // skipped there.
    MemoEntry e;
    // A list is its length, then its numbers.
    auto list = [&](const auto& v, auto number) {
        e.push_back(static_cast<int32_t>(v.size()));
        for (const auto& item : v) e.push_back(number(item));
    };
    auto strings = [&](const std::vector<std::string>& v) {
        list(v, [&](const std::string& t) { return MemoString(t); });
    };
    list(x.readFirst, [&](const std::string& k) { return KeyId(k); });
    list(x.moves, [&](const Move& m) { return MoveId(m); });
    e.push_back(static_cast<int32_t>(x.results.size()));
    for (const Expansion::Result& r : x.results) {
        std::vector<std::pair<int32_t, int32_t>> written;
        int32_t whole = -1;
        for (const std::string& k : r.written) {
            // An empty name stands for an erased store. The keys written no longer describe the
            // outcome then, so the number of the whole resulting save is kept instead.
            if (k.empty()) {
                whole = r.out.save;
                continue;
            }
            const int32_t key = KeyId(k);
            // The value after the move, or kAbsent if the move removed the key. That is enough to
            // carry the move over to another save.
            written.emplace_back(key, saves_.Find(r.out.save, key));
        }
        e.push_back(whole);
        e.push_back(ViewId(r.out.view));
        e.push_back(SurfaceId(r.out.surface));
        e.push_back(static_cast<int32_t>(r.out.kind));
        e.push_back(MemoString(r.out.note));
        e.push_back((r.popupOrText ? 1 : 0) | (r.entered ? 2 : 0));
        // The keys written, each with its value after the move.
        std::vector<int32_t> pairs;
        for (const auto& [k, v] : written) pairs.insert(pairs.end(), {k, v});
        list(pairs, [](int32_t n) { return n; });
        strings(r.objects);
        strings(r.entryKeys);
    }
    strings(x.texts);
    strings(x.handlers);
    strings(x.views);
    strings(x.entryKeys);
    e.shrink_to_fit();
    // Kept back until CommitMemo runs before the next layer. ExpandInWorkers looks up a whole
    // layer before any of it is played, and the delay makes the single-process loop find the same
    // entries.
    memoWaiting_.emplace_back(id, std::move(e));
}

// Files the waiting expansions, first by place and then in groups that read the same keys. Within
// a group the values of those keys single out an entry.
void Prover::CommitMemo() {
    for (auto& [id, e] : memoWaiting_) {
        const State& s = states_[static_cast<size_t>(id)];
        // The keys read first open the entry.
        MemoReader read{e};
        const auto [from, to] = read.List();
        std::vector<int32_t> keys(e.begin() + from, e.begin() + to);
        // Sorted by number, as MemoValues goes through keys and save in step, and so that equal
        // sets of keys compare equal.
        std::sort(keys.begin(), keys.end());
        const auto place = static_cast<size_t>(memoPlaces_.Intern(MemoPlace(s)));
        if (place >= memoGroups_.size()) memoGroups_.resize(place + 1);
        std::vector<MemoGroup>& groups = memoGroups_[place];
        auto g = std::find_if(groups.begin(), groups.end(),
                              [&](const MemoGroup& m) { return m.keys == keys; });
        if (g == groups.end()) {
            groups.emplace_back();
            g = groups.end() - 1;
            g->keys = keys;
        }
        const uint64_t hash = MemoValues(s.save, keys);
        // Two states of one layer can agree in all that counts here. The first expansion is kept
        // and the second is dropped.
        if (g->Find(hash, scratchValues_) >= 0) continue;
        // memo_'s size is the number the entry gets on the next line, so the two must stay
        // together.
        g->Add(hash, scratchValues_, static_cast<int>(memo_.size()));
        memo_.push_back(std::move(e));
    }
    memoWaiting_.clear();
}

// Looks for an expansion that can stand in for playing this state. Expansions from the same place
// may have read different keys, so each group is tried with the values that this state has for the
// group's keys.
int Prover::MemoFind(int id) const {
    if (!options_.remember) return -1;
    const State& s = states_[static_cast<size_t>(id)];
    const int place = memoPlaces_.Lookup(MemoPlace(s));
    if (place < 0 || static_cast<size_t>(place) >= memoGroups_.size()) return -1;
    for (const MemoGroup& g : memoGroups_[static_cast<size_t>(place)]) {
        // scratchValues_ is passed by reference, so Find sees what MemoValues has just put there,
        // whichever argument is evaluated first.
        const int entry = g.Find(MemoValues(s.save, g.keys), scratchValues_);
        if (entry >= 0) return entry;
    }
    return -1;
}

// Does for a remembered expansion what Merge does for a played one. It goes twice over the
// results: the first pass works out each outcome's save and learns which keys were carried into
// other views, the second records the outcomes. The learning comes first so that the arrivals are
// numbered under the facts they brought.
void Prover::MergeRemembered(int id, int entry) {
    // What the entry's own expansion taught (keys read, entry keys, texts, handlers, views) was
    // learnt when it was merged, in this state's view: only the moves and outcomes are new.
    const MemoEntry& e = memo_[static_cast<size_t>(entry)];
    MemoReader read{e};
    auto next = [&] { return read.Number(); };
    read.List();  // the keys read first
    const auto [movesFrom, movesTo] = read.List();
    // Makes room for the targets of this state's moves, which Arrive fills in.
    Expanded(id, std::vector<int32_t>(e.begin() + movesFrom, e.begin() + movesTo));
    ++figures_.expanded;
    ++figures_.memoHits;
    const int results = next();
    const int base = states_[static_cast<size_t>(id)].save;
    const int room = views_[static_cast<size_t>(states_[static_cast<size_t>(id)].view)].room;
    struct Result {
        Arrival a;
        bool popupOrText = false;
        size_t objects = 0, objectsEnd = 0;
    };
    std::vector<Result> out(static_cast<size_t>(results));
    bool learnt = false;
    for (int mi = 0; mi < results; ++mi) {
        Result& r = out[static_cast<size_t>(mi)];
        Arrival& a = r.a;
        const int32_t whole = next();
        a.parent = id;
        a.move = mi;
        a.view = next();
        a.surface = next();
        a.kind = static_cast<Kind>(next());
        a.note = memoStrings_[static_cast<size_t>(next())];
        const int32_t bits = next();
        r.popupOrText = (bits & 1) != 0;
        // Most moves write nothing, or only what they write again: unpacked only when needed.
        Save& save = scratchSave_;
        save.clear();
        std::vector<int32_t>& written = scratchWritten_;
        written.clear();
        bool unpacked = false;
        const auto [writtenFrom, writtenTo] = read.List();
        for (size_t w = writtenFrom; w < writtenTo; w += 2) {
            const int32_t k = e[w];
            const int32_t v = e[w + 1];
            written.push_back(k);
            // Writing a value the save already holds changes nothing. The save is unpacked at the
            // first real change, and from then on each pair is applied to the copy. If none
            // differs, the outcome keeps the number of the base save without a lookup.
            if (whole >= 0 || (!unpacked && saves_.Find(base, k) == v)) continue;
            if (!unpacked) saves_.Get(base, save);
            unpacked = true;
            Patch(save, k, v);
        }
        a.save = whole >= 0 ? whole : unpacked ? SaveId(save) : base;
        std::tie(r.objects, r.objectsEnd) = read.List();
        // Skipped, not used, but it has to be read so that the next result starts in the right
        // place.
        read.List();  // entry keys
        // Keys the search has come to know since the entry was made were left as they were
        // by this move too.
        if ((bits & 2) && whole < 0) learnt = LearnEntered(room, a.view, written) || learnt;
    }
    if (learnt) {
        ++figures_.reindexes;
        Reindex();
        Split();
    }
    for (int mi = 0; mi < results; ++mi) {
        Result& r = out[static_cast<size_t>(mi)];
        const int to = Arrive(std::move(r.a));
        ++figures_.moves;
        // An object has answered if its move led to another state or opened a pop-up or text.
        // answeredMemo_ spares the lookup by name once a text number is known to have answered.
        if (to != id || r.popupOrText) {
            for (size_t o = r.objects; o < r.objectsEnd; ++o) {
                const auto text = static_cast<size_t>(e[o]);
                if (text >= answeredMemo_.size()) answeredMemo_.resize(memoStrings_.size());
                if (answeredMemo_[text]) continue;
                answeredMemo_[text] = 1;
                answered_.insert(memoStrings_[text]);
            }
        }
    }
    NoteProgress();
}

// Records that keys can be carried from `room` into another view with their old values. A key
// matters beyond the place that reads it only if it can get there unwritten, so this and the
// reader marks made in Merge together decide where it counts. The result is true when that changed
// for some key that is neither a slot nor an entry, which calls for Reindex and Split.
bool Prover::LearnEntered(int room, int into, const std::vector<int32_t>& written) {
    // A move from `room` into view `into` that left every key but `written` as it was. Learnt
    // once: the same again, with no key new since, changes nothing.
    {
        std::vector<int32_t> keys = written;
        std::sort(keys.begin(), keys.end());
        std::string learnt;
        PutInt32(learnt, room);
        PutInt32(learnt, into);
        PutInt32(learnt, static_cast<int32_t>(keyNames_.size()));
        for (int32_t k : keys) PutInt32(learnt, k);
        if (!enteredLearnt_.insert(std::move(learnt)).second) return false;
    }
    const int intoRoom = views_[static_cast<size_t>(into)].room;
    std::vector<char> wrote(keyNames_.size(), 0);
    for (int32_t k : written) wrote[static_cast<size_t>(k)] = 1;
    bool learnt = false;
    for (size_t k = 0; k < keyNames_.size(); ++k) {
        if (wrote[k]) continue;
        KeyFacts& f = facts_[k];
        const bool roomLive = f.RoomLive(), viewLive = f.viewLive;
        // Rooms are bits of a 32-bit mask here and in readerRooms, so room numbers have to lie
        // between 0 and 31.
        if (intoRoom != room) f.enteredRooms |= 1u << intoRoom;
        std::vector<char>& views = f.enteredViews;
        if (views.size() <= static_cast<size_t>(into))
            views.resize(static_cast<size_t>(into) + 1, 0);
        const bool fresh = !views[static_cast<size_t>(into)];
        views[static_cast<size_t>(into)] = 1;
        // The key reached a view that reads it without being written on the way. Merge makes the
        // same link from the other side, when the reading is discovered after the entering.
        if (fresh && KeyFacts::In(f.readerViews, into)) f.viewLive = true;
        learnt = learnt || (!slotKey_[k] && !entryKey_[k] &&
                            (roomLive != f.RoomLive() || viewLive != f.viewLive));
    }
    return learnt;
}

// Says whether the search has to stop for memory. Once true it stays true, and it marks the search
// as bounded, so that the report draws no conclusions that need a complete search.
bool Prover::MemoryFull() {
    if (figures_.memoryFull) return true;
    // Looked at every 256th call: reading /proc costs more than a merge.
    if ((++memoryChecks_ & 255) != 1) return false;
    bool full = false;
    if (options_.maxMemoryMb > 0) {
        std::ifstream statm("/proc/self/statm");
        long pages = 0, resident = 0;
        // The second figure is the resident size in pages. 300000 pages of 4096 bytes are 300000 *
        // 4 / 1024, or 1171 MB, which is compared with the limit.
        if (statm >> pages >> resident)
            full = resident * (sysconf(_SC_PAGESIZE) / 1024) / 1024 >= options_.maxMemoryMb;
    }
    // Whatever the limit, a search that would leave the machine short of memory stops and
    // reports: the workers' copies of the pages the search writes count too, and a search
    // killed for memory reports nothing.
    std::ifstream meminfo("/proc/meminfo");
    if (MemoryShort(meminfo)) full = true;
    if (!full) return false;
    figures_.memoryFull = true;
    figures_.bounded = true;
    return true;
}

void Prover::NoteProgress() const {
    if (options_.progress && figures_.expanded % 500 == 0)
        std::cerr << "prove: " << figures_.expanded << " expanded, " << states_.size()
                  << " states, " << figures_.moves << " moves, " << static_cast<long>(Elapsed())
                  << " s\n";
}

// Enters a played expansion into the search's tables. The order matters: saves are numbered first
// because Remember stores their numbers, the moves are laid out before outcomes point at them, and
// what was learnt about keys is applied before the outcomes are recorded. It runs only in the
// parent process, in the layer's order, so that numbers come out the same with or without workers.
void Prover::Merge(int id, Expansion&& x) {
    for (Expansion::Result& r : x.results) {
        r.out.save = PatchedSave(states_[static_cast<size_t>(id)].save, r.out.changes);
        r.out.changes.clear();
    }
    Remember(id, x);
    std::vector<int32_t> moves;
    for (const Move& m : x.moves) moves.push_back(MoveId(m));
    Expanded(id, std::move(moves));
    ++figures_.expanded;
    handlerObjects_.insert(x.handlers.begin(), x.handlers.end());
    viewsOpened_.insert(x.views.begin(), x.views.end());
    textsShown_.insert(x.texts.begin(), x.texts.end());
    const Figures& c = x.counts;
    figures_.rebuilds += c.rebuilds;
    figures_.replays += c.replays;
    figures_.rebuildMismatches += c.rebuildMismatches;
    figures_.unreadWritesBack += c.unreadWritesBack;
    figures_.memoHits += c.memoHits;
    figures_.unsettled += c.unsettled;
    figures_.sequences += c.sequences;
    figures_.rebuildFrames += c.rebuildFrames;
    figures_.moveFrames += c.moveFrames;
    figures_.rebuildSeconds += c.rebuildSeconds;
    figures_.moveSeconds += c.moveSeconds;
    // What the expansion showed of the keys: read before written in this room and view, or
    // left as they were by a move into another view or room. A key that now counts where it
    // did not is part of the state there from now on: the moves that were merged into a state
    // with another value of it get states of their own. Learnt only when a key's part in some
    // state changes: then the states are indexed again.
    const int view = states_[static_cast<size_t>(id)].view;
    const int room = views_[static_cast<size_t>(view)].room;
    auto mark = [](std::vector<char>& views, int v) {
        if (views.size() <= static_cast<size_t>(v)) views.resize(static_cast<size_t>(v) + 1, 0);
        const bool fresh = !views[static_cast<size_t>(v)];
        views[static_cast<size_t>(v)] = 1;
        return fresh;
    };
    bool learnt = false;
    for (const std::string& k : x.readFirst) {
        const auto key = static_cast<size_t>(KeyId(k));
        KeyFacts& f = facts_[key];
        const bool counted = slotKey_[key] || entryKey_[key];
        const bool roomLive = f.RoomLive(), viewLive = f.viewLive;
        // The key was read here although it did not count in this view, so states that differ in
        // it have been treated as one up to now. The test has to come before the marks below
        // change the answer.
        learnt = learnt || (!counted && f.LeftOutAt(room, view));
        f.readerRooms |= 1u << room;
        mark(f.readerViews, view);
        // Some earlier move had already carried the key into this view unwritten.
        if (KeyFacts::In(f.enteredViews, view)) f.viewLive = true;
        learnt = learnt || (!counted && (roomLive != f.RoomLive() || viewLive != f.viewLive));
    }
    // All written keys get their numbers before the loop below, because LearnEntered goes through
    // every known key and treats a grown number of keys as news.
    for (const Expansion::Result& r : x.results) {
        for (const std::string& k : r.written) {
            if (!k.empty()) KeyId(k);
        }
    }
    for (const Expansion::Result& r : x.results) {
        // Moves that stayed in the view carried nothing anywhere.
        if (!r.entered) continue;
        // An empty key: the store was erased, every key written.
        if (std::find(r.written.begin(), r.written.end(), std::string()) != r.written.end())
            continue;
        std::vector<int32_t> wrote;
        for (const std::string& k : r.written) wrote.push_back(KeyId(k));
        learnt = LearnEntered(room, ViewId(r.out.view), wrote) || learnt;
    }
    if (learnt) {
        ++figures_.reindexes;
        Reindex();
        // Must follow Reindex: the outcomes kept aside are placed again by the new play numbers.
        Split();
    }
    // States recorded before a key was known to hold an entry keep their numbers.
    if (LearnEntryKeys(x.entryKeys)) Reindex();
    for (size_t mi = 0; mi < x.results.size(); ++mi) {
        Expansion::Result& r = x.results[mi];
        // The entry keys of a result are learnt before that result is recorded, so its own
        // half-made entry does not make it a state apart.
        if (LearnEntryKeys(r.entryKeys)) Reindex();
        const int to = Record(id, static_cast<int>(mi), std::move(r.out));
        ++figures_.moves;
        if (to != id || r.popupOrText) answered_.insert(r.objects.begin(), r.objects.end());
    }
    NoteProgress();
}

// Gives numbers to an observed outcome and passes it on. Merge has set the save already; the start
// arrives without one, and its whole store is numbered here. Parent and move are -1 for the start.
int Prover::Record(int parent, int move, Outcome&& out) {
    Arrival a;
    a.parent = parent;
    a.move = move;
    a.save = out.save >= 0 ? out.save : SaveId(out.store);
    a.view = ViewId(out.view);
    a.surface = SurfaceId(out.surface);
    a.kind = out.kind;
    a.note = std::move(out.note);
    return Arrive(std::move(a));
}

// Stores a state's moves as the number of a shared list, as many states offer the same ones. A new
// list is moved into the table, a known one is discarded.
void Prover::Expanded(int id, std::vector<int32_t>&& moves) {
    State& s = states_[static_cast<size_t>(id)];
    uint64_t hash = moves.size();
    for (int32_t m : moves) hash = (hash ^ static_cast<uint32_t>(m)) * 0x100000001B3ull;
    const auto [list, fresh] = moveListOf_.Insert(
        hash, static_cast<int32_t>(moveLists_.size()),
        [&](int32_t other) { return moveLists_[static_cast<size_t>(other)] == moves; });
    if (fresh) moveLists_.push_back(std::move(moves));
    s.moveList = list;
    s.movesAt = static_cast<int64_t>(moveTo_.size());
    s.expanded = true;
    // One place for each move, in one table shared by all states and beginning at movesAt. -1
    // stands until Arrive enters the target.
    moveTo_.resize(moveTo_.size() + MoveCount(s), -1);
}

// Places an outcome and draws the edge from its parent. If the outcome was also kept aside, the
// move is noted with it, so that Split can turn the edge to another state later.
int Prover::Arrive(Arrival&& a) {
    const auto [id, kept] = Place(a);
    if (a.parent >= 0) {
        // Fetched after Place, which may have grown states_ and moved its contents.
        const State& from = states_[static_cast<size_t>(a.parent)];
        moveTo_[static_cast<size_t>(from.movesAt + a.move)] = id;
        if (kept >= 0) pendingMoves_.push_back({a.parent, a.move, kept});
        Link(a.parent, a.move, a.save);
    }
    return id;
}

// Finds or creates the state for an arrival. The result is the state's number and the arrival's
// place in pending_, or -1 if it was not kept. The first arrival at a slot supplies the save, the
// parent and the move; since layers are expanded in order, later arrivals do not offer a shorter
// way.
std::pair<int, int> Prover::Place(const Arrival& a) {
    const Slot slot = SlotOf(a);
    // The number is promised to the index before the state exists, so the push below must happen
    // before the index is asked again.
    const auto [id, fresh] = index_.Insert(
        slot.Hash(), static_cast<int32_t>(states_.size()),
        [&](int32_t other) { return SlotOf(states_[static_cast<size_t>(other)]) == slot; });
    if (fresh) {
        State s;
        s.parent = a.parent;
        s.viaMove = a.move;
        s.save = a.save;
        s.view = a.view;
        s.surface = a.surface;
        s.kind = a.kind;
        s.play = slot.kind == 'P' || slot.kind == 'S' ? slot.what : 0;
        if (!a.note.empty()) s.note = NoteId(a.note);
        if (options_.trace) {
            std::cerr << "prove: state " << id << " from " << a.parent << " by " << Via(s) << ":";
            for (const auto& [k, v] : saveOf(s)) {
                if (v != 0) std::cerr << ' ' << keyName(k) << '=' << v;
            }
            const View& v = viewOf(s);
            std::cerr << " | " << v.room << '/' << v.detail << '/' << v.detail2 << " | "
                      << surfaces_[static_cast<size_t>(s.surface)] << "\n";
        }
        states_.push_back(std::move(s));
        return {id, -1};
    }
    // Merged with a state that differs in a key the game has not read: kept, to be a state of
    // its own if the game ever reads that key.
    if (a.kind == Kind::Goal || a.kind == Kind::Outside ||
        !DiffersLeftOut(a.save, states_[static_cast<size_t>(id)].save, a.view))
        return {id, -1};
    // The same outcome is often reached by many moves. It is kept once, and the moves share its
    // place.
    const auto [p, added] =
        pendingOf_.Insert(WholeHash(a), static_cast<int32_t>(pending_.size()), [&](int32_t k) {
            const Arrival& o = pending_[static_cast<size_t>(k)];
            return o.kind == a.kind && o.save == a.save && o.view == a.view &&
                   o.surface == a.surface;
        });
    if (added) pending_.push_back(a);
    return {id, p};
}

// Compares the bags before and after a move to see what was used up. From a bag of 2 and 5 to one
// of 5 and 7, item 2 counts as used. If several items go at once, all are marked as used, but the
// move is linked with the last of them only.
void Prover::Link(int parent, int move, int save) {
    const State& from = states_[static_cast<size_t>(parent)];
    if (save == from.save) return;
    // The bag the move left, not that of the state it was merged into: every way to the goal
    // is one goal state, with the bag of the first.
    const std::vector<int32_t> before = BagOf(from.save), after = BagOf(save);
    int usedItem = 0;
    for (int32_t n : before) {
        if (!std::binary_search(after.begin(), after.end(), n)) {
            used_.insert(n);
            usedItem = n;
        }
    }
    if (usedItem == 0) return;
    // Moves arrive in the order of their numbers: the list stays sorted.
    const std::pair<int64_t, int32_t> used{from.movesAt + move, usedItem};
    usedItems_.insert(std::upper_bound(usedItems_.begin(), usedItems_.end(), used), used);
}

// Places the outcomes kept aside once more after a key has come to count. Those that no longer
// match the state they were merged into become states of their own, and the rest return to the
// waiting tables. The states made here have not been expanded and are picked up with the next
// layer.
void Prover::Split() {
    const std::vector<Arrival> kept = std::move(pending_);
    const std::vector<std::array<int, 3>> moves = std::move(pendingMoves_);
    pending_.clear();
    pendingMoves_.clear();
    pendingOf_.Clear();
    std::vector<std::pair<int, int>> placed;
    placed.reserve(kept.size());
    for (const Arrival& a : kept) {
        const size_t before = states_.size();
        // Results stay in the order of the old list, because the moves below refer to it by
        // position.
        placed.push_back(Place(a));
        if (states_.size() > before) ++figures_.splits;
    }
    // A move keeps the item it used up: that was judged by the save it left.
    for (const auto& [parent, move, k] : moves) {
        const auto [id, still] = placed[static_cast<size_t>(k)];
        // Points the move at the state its outcome now belongs to, which may be the same one as
        // before.
        moveTo_[static_cast<size_t>(states_[static_cast<size_t>(parent)].movesAt + move)] = id;
        if (still >= 0) pendingMoves_.push_back({parent, move, still});
    }
}

// Notes the view as opened and lists its objects that have a handler. Unlike the walks that look
// for moves it includes hidden and covered objects, so one that is never uncovered shows up among
// the silent ones.
void Prover::NoteHandlers(rt::Object& view, const std::string& viewName, Expansion& x) {
    x.views.push_back(std::to_string(UserData::nowRoomNumber) + "/" + viewName);
    std::function<void(rt::Object&)> walk = [&](rt::Object& o) {
        if (HasHandler(o)) x.handlers.push_back(viewName + "/" + o.name());
        for (auto& c : o.children()) walk(*c);
    };
    walk(view);
}

// Searches the recorded graph from the start and says whether one of the targets can be reached
// without any move that uses up `skipItem`; 0 leaves no move out. If the goal can still be reached
// without item 5, item 5 is not needed.
bool Prover::Reaches(const std::set<int>& targets, int skipItem) const {
    std::vector<bool> skip(moveTo_.size(), false);
    for (const auto& [move, item] : usedItems_) {
        if (skipItem && item == skipItem) skip[static_cast<size_t>(move)] = true;
    }
    std::vector<char> seen(states_.size(), 0);
    std::deque<int> q{0};
    seen[0] = 1;
    while (!q.empty()) {
        const int i = q.front();
        q.pop_front();
        if (targets.count(i)) return true;
        const State& s = states_[static_cast<size_t>(i)];
        for (size_t m = 0; m < MoveCount(s); ++m) {
            const int64_t at = s.movesAt + static_cast<int64_t>(m);
            const int n = moveTo_[static_cast<size_t>(at)];
            if (n < 0 || seen[static_cast<size_t>(n)]) continue;
            if (skip[static_cast<size_t>(at)]) continue;
            seen[static_cast<size_t>(n)] = 1;
            q.push_back(n);
        }
    }
    return false;
}

// Draws the conclusions from the finished graph. Dead ends are found backwards: starting from the
// states where the game is won or could not be judged, everything that can lead there is marked
// alive, and what remains unmarked is dead. The other findings compare what the search met with
// what the game's tables and prefab folders contain.
void Prover::Analyse() {
    // Where the game may still be finished: the goal, and what the search could not judge
    // (views not built yet, other scenes, states beyond the bound).
    std::set<int> open, goal;
    for (size_t i = 0; i < states_.size(); ++i) {
        const State& s = states_[i];
        const int id = static_cast<int>(i);
        if (s.kind == Kind::Goal) goal.insert(id);
        int held = 0;
        saves_.ForEach(s.save, [&](int32_t k, int32_t v) {
            held += slotKey_[static_cast<size_t>(k)] && v != 0;
        });
        if (held == kSlots) ++figures_.fullBag;
        if (s.kind == Kind::Unbuilt) figures_.unbuilt.push_back(id);
        if (s.kind == Kind::Outside) figures_.outside.push_back(id);
        if (s.kind == Kind::Goal || s.kind == Kind::Unbuilt || s.kind == Kind::Outside ||
            (s.kind == Kind::Play && !s.expanded))
            open.insert(id);
    }
    figures_.goalReached = !goal.empty();
    // The moves backwards, each (from, to) once, in two flat tables: where a state's
    // predecessors begin, and the predecessors.
    std::vector<int64_t> backAt(states_.size() + 1, 0);
    std::vector<int32_t> back;
    {
        // The states the moves of state i lead to, each once, itself left out.
        std::vector<int32_t> to;
        // Must give the same result on both passes below, as the first counts the places and the
        // second fills them. Moves back to the same state are dropped, since they cannot help it
        // reach anything.
        auto targets = [&](size_t i) {
            to.clear();
            const State& s = states_[i];
            if (MoveCount(s) == 0) return;
            to.assign(moveTo_.begin() + s.movesAt,
                      moveTo_.begin() + s.movesAt + static_cast<int64_t>(MoveCount(s)));
            std::sort(to.begin(), to.end());
            to.erase(std::unique(to.begin(), to.end()), to.end());
            to.erase(
                std::remove_if(to.begin(), to.end(),
                               [i](int32_t t) { return t < 0 || t == static_cast<int32_t>(i); }),
                to.end());
        };
        for (size_t i = 0; i < states_.size(); ++i) {
            targets(i);
            // Counts go one place further on, so that the running sum turns them into starting
            // points. With moves 0 to 2, 1 to 2 and 2 to 0, backAt becomes 0, 1, 1, 3 and back
            // becomes 2, 0, 1: state 2's predecessors are at places 1 and 2.
            for (int32_t t : to) ++backAt[static_cast<size_t>(t) + 1];
        }
        for (size_t i = 1; i < backAt.size(); ++i) backAt[i] += backAt[i - 1];
        back.resize(static_cast<size_t>(backAt.back()));
        // A second set of positions that moves along while filling, so that backAt itself keeps
        // the starting points.
        std::vector<int64_t> fill(backAt.begin(), backAt.end() - 1);
        for (size_t i = 0; i < states_.size(); ++i) {
            targets(i);
            for (int32_t t : to)
                back[static_cast<size_t>(fill[static_cast<size_t>(t)]++)] = static_cast<int32_t>(i);
        }
    }
    std::vector<char> alive(states_.size(), 0);
    // All open states start the flood together, so each state is visited once, however many ways
    // out it has.
    std::deque<int> q(open.begin(), open.end());
    for (int i : open) alive[static_cast<size_t>(i)] = 1;
    while (!q.empty()) {
        const int i = q.front();
        q.pop_front();
        for (int64_t b = backAt[static_cast<size_t>(i)]; b < backAt[static_cast<size_t>(i) + 1];
             ++b) {
            const int p = back[static_cast<size_t>(b)];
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
        // An item that no move used up is not needed without further search. For the others the
        // graph is searched once each.
        for (int n : given_) {
            if (!used_.count(n) || Reaches(goal, n)) figures_.notNeeded.insert(n);
        }
    }
    for (size_t k = 0; k < keyNames_.size(); ++k) {
        if (slotKey_[k]) continue;
        const KeyFacts& f = facts_[k];
        // No room read the key, so it was left out everywhere and needs no list of places.
        if (!f.readerRooms) {
            figures_.keysNeverRead.insert(keyNames_[k]);
            continue;
        }
        std::string where;
        // Describes where a key counts in the narrowest terms known: by rooms, or by single views
        // if it is live across rooms but not across views. A key that is live in both senses
        // counts generally and is not listed.
        if (!f.RoomLive()) {
            for (int r = 0; r < 32; ++r) {
                if (f.readerRooms & (1u << r))
                    where += (where.empty() ? "rooms " : ",") + std::to_string(r);
            }
        } else if (!f.viewLive) {
            for (size_t v = 0; v < f.readerViews.size(); ++v) {
                if (!f.readerViews[v]) continue;
                const View& w = views_[v];
                where += (where.empty() ? "views " : ", ") + std::to_string(w.room) + "/" +
                         w.detail + (w.detail2.empty() ? "" : "/" + w.detail2);
            }
        }
        if (!where.empty()) figures_.keysLiveIn[keyNames_[k]] = where;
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
    // A file "Room3/Box.json" gives "3/Box", the form in which NoteHandlers records opened views.
    // With the error code passed in, a missing folder yields nothing to walk and does not throw.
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

// Brings play numbers and the state index up to date after keys changed their part. No state is
// removed: one that now falls together with an earlier state keeps its number and its moves, but
// new arrivals go to the earlier one.
void Prover::Reindex() {
    // What of a save counts for play changes only with the keys whose part changed since the
    // states were last indexed (one came to hold a puzzle's entry, or to count in a view): the
    // saves holding one of those get new play numbers, the others keep theirs. A key or a view
    // new since then is taken as it starts, left out everywhere: facts only grow, so a key that
    // is still left out was left out when its states were numbered.
    const size_t keys = keyNames_.size(), views = views_.size();
    if (keyParts_.size() < keys) keyParts_.resize(keys);
    std::vector<char> changed(keys, 0);
    bool any = false;
    for (size_t k = 0; k < keys; ++k) {
        if (slotKey_[k]) continue;
        // Place 0 says whether the key holds an entry, and place v + 1 whether it is left out in
        // view v.
        std::vector<char> part(views + 1);
        part[0] = entryKey_[k];
        for (size_t v = 0; v < views; ++v) part[v + 1] = LeftOut(k, static_cast<int>(v));
        const std::vector<char>& was = keyParts_[k];
        // Places that did not exist at the last call are compared with the starting value: not an
        // entry, and left out in the view.
        for (size_t i = 0; i < part.size() && !changed[k]; ++i)
            changed[k] = part[i] != (i < was.size() ? was[i] : static_cast<char>(i > 0));
        any = any || changed[k];
        keyParts_[k] = std::move(part);
    }
    if (!any) return;
    std::vector<char> affected(saves_.size(), 0);
    for (size_t id = 0; id < saves_.size(); ++id) {
        saves_.ForEach(static_cast<int>(id), [&](int32_t k, int32_t v) {
            // A zero does not enter a play key, so a save that holds the changed key as 0 is not
            // affected.
            if (v != 0 && changed[static_cast<size_t>(k)]) affected[id] = 1;
        });
    }
    std::deque<std::array<int32_t, 3>> kept;
    for (const auto& e : savePlay_) {
        if (!affected[static_cast<size_t>(e[0])]) kept.push_back(e);
    }
    savePlay_ = std::move(kept);
    playOf_.Clear();
    // playOf_ stores positions in savePlay_, and those shifted when entries were dropped, so it is
    // built anew. The pairs are distinct already, hence the comparison that answers false.
    for (size_t e = 0; e < savePlay_.size(); ++e)
        playOf_.Insert(SaveViewHash(savePlay_[e][0], savePlay_[e][1]), static_cast<int32_t>(e),
                       [](int32_t) { return false; });
    // Each slot maps to the first of the states it now stands for, so that later states merge
    // with it.
    index_.Clear();
    // In ascending order, so that of several states with one slot the earliest, which is also
    // nearest to the start, stays in the index.
    for (size_t i = 0; i < states_.size(); ++i) {
        State& s = states_[i];
        if (s.kind != Kind::Goal && s.kind != Kind::Outside &&
            affected[static_cast<size_t>(s.save)])
            s.play = PlayNumber(s.save, s.view);
        const Slot slot = SlotOf(s);
        index_.Insert(slot.Hash(), static_cast<int32_t>(i), [&](int32_t other) {
            return SlotOf(states_[static_cast<size_t>(other)]) == slot;
        });
    }
}

std::map<std::string, long> Prover::StatesWithoutEachKey(const std::vector<int>& ids) const {
    // States of play are apart by play key, view and tap targets. Without key k a state is
    // the same pair of view and tap targets with the rest of its play key: found by a hash
    // that is a sum over the key's entries (so one entry is taken out by a subtraction), and
    // compared entry by entry.
    std::unordered_map<int, Save> plays;
    // Pointers into the map's values. An unordered_map keeps its elements in place while it grows,
    // so they stay valid.
    std::vector<const Save*> play;
    std::vector<uint64_t> whole;
    auto entryHash = [](int32_t key, int32_t value) {
        uint64_t h = (static_cast<uint64_t>(static_cast<uint32_t>(key)) << 32) |
                     static_cast<uint32_t>(value);
        h = (h ^ (h >> 31)) * 0x7FB5D329728EA185ull;
        return (h ^ (h >> 27)) * 0x81DADEF4BC2DD44Dull;
    };
    std::set<int32_t> keys;
    for (int id : ids) {
        const State& s = states_[static_cast<size_t>(id)];
        auto [it, fresh] = plays.try_emplace(s.play);
        if (fresh) plays_.Get(s.play, it->second);
        play.push_back(&it->second);
        uint64_t h = (static_cast<uint64_t>(static_cast<uint32_t>(s.view)) << 32 |
                      static_cast<uint32_t>(s.surface)) *
                     0x9E3779B97F4A7C15ull;
        for (const auto& [k, v] : it->second) {
            h += entryHash(k, v);
            // Items of the bag carry numbers from kBagPlace on and are no store keys, so they are
            // not tried.
            if (k < kBagPlace) keys.insert(k);
        }
        whole.push_back(h);
    }
    std::map<std::string, long> out;
    for (int32_t key : keys) {
        // Sums do not depend on order, so removing one entry's share gives the hash the state
        // would have had without the key. A state that lacks the key keeps its hash.
        auto without = [&](size_t i) {
            uint64_t h = whole[i];
            const Save& p = *play[i];
            auto e = std::lower_bound(p.begin(), p.end(), std::make_pair(key, INT32_MIN));
            if (e != p.end() && e->first == key) h -= entryHash(e->first, e->second);
            return h;
        };
        auto same = [&](size_t a, size_t b) {
            const State &s = states_[static_cast<size_t>(ids[a])],
                        &t = states_[static_cast<size_t>(ids[b])];
            if (s.view != t.view || s.surface != t.surface) return false;
            Save x = *play[a], y = *play[b];
            auto drop = [key](Save& v) {
                v.erase(std::remove_if(v.begin(), v.end(),
                                       [key](const auto& kv) { return kv.first == key; }),
                        v.end());
            };
            drop(x);
            drop(y);
            return x == y;
        };
        // Each state is compared only with those of the same reduced hash, and it counts if none
        // of them is equal. Three states that differ in this key alone make a count of 1, which
        // shows how much the key multiplies the layer.
        std::unordered_map<uint64_t, std::vector<size_t>> seen;
        long apart = 0;
        for (size_t i = 0; i < ids.size(); ++i) {
            std::vector<size_t>& bucket = seen[without(i)];
            if (std::none_of(bucket.begin(), bucket.end(), [&](size_t j) { return same(i, j); })) {
                bucket.push_back(i);
                ++apart;
            }
        }
        out[keyName(key)] = apart;
    }
    return out;
}

// Follows the parents back to state 0 and turns the labels round. The start gives an empty path.
std::vector<std::string> Prover::PathTo(int id) const {
    std::vector<std::string> path;
    for (int i = id; i > 0; i = states_[static_cast<size_t>(i)].parent)
        path.push_back(Via(states_[static_cast<size_t>(i)]));
    std::reverse(path.begin(), path.end());
    return path;
}

// Packs an expansion for the pipe. Read takes the fields in exactly this order, with nothing in
// the data to tell them apart, so both must change together. The full store and the save number
// are not sent: the changes carry the outcome, and the number is made by Merge.
void Prover::Expansion::Write(WireBuffer& w) const {
    w.PutInt(static_cast<int64_t>(moves.size()));
    for (const Move& m : moves) {
        w.PutString(m.target);
        w.PutInt(m.arrow);
        w.PutInt(m.item);
        w.PutInt(m.setting);
        w.PutString(m.label);
        w.PutString(m.thenTap);
    }
    w.PutInt(static_cast<int64_t>(results.size()));
    for (const Result& r : results) {
        w.PutInt(static_cast<int64_t>(r.out.changes.size()));
        for (const auto& [k, v] : r.out.changes) {
            w.PutString(k);
            w.PutInt(v);
        }
        w.PutInt(r.out.view.room);
        w.PutString(r.out.view.detail);
        w.PutString(r.out.view.detail2);
        w.PutString(r.out.surface);
        w.PutInt(static_cast<int64_t>(r.out.kind));
        w.PutString(r.out.note);
        w.PutInt(r.popupOrText);
        PutStrings(w, r.objects);
        PutStrings(w, r.entryKeys);
        w.PutInt(r.entered);
        PutStrings(w, r.written);
    }
    PutStrings(w, texts);
    PutStrings(w, handlers);
    PutStrings(w, views);
    PutStrings(w, entryKeys);
    PutStrings(w, readFirst);
    for (long n : {counts.rebuilds, counts.replays, counts.rebuildMismatches,
                   counts.unreadWritesBack, counts.unsettled, counts.sequences,
                   counts.rebuildFrames, counts.moveFrames, counts.memoHits})
        w.PutInt(n);
    // Times travel as whole microseconds, as the buffer carries integers: 0.25 s is sent as 250000
    // and divided again on arrival.
    w.PutInt(static_cast<int64_t>(counts.rebuildSeconds * 1e6));
    w.PutInt(static_cast<int64_t>(counts.moveSeconds * 1e6));
}

Prover::Expansion Prover::Expansion::Read(WireBuffer& r) {
    Expansion x;
    x.moves.resize(static_cast<size_t>(r.GetInt()));
    for (Move& m : x.moves) {
        m.target = r.GetString();
        m.arrow = r.GetInt() != 0;
        m.item = r.GetInt32();
        m.setting = r.GetInt32();
        m.label = r.GetString();
        m.thenTap = r.GetString();
    }
    x.results.resize(static_cast<size_t>(r.GetInt()));
    for (Result& res : x.results) {
        const int64_t n = r.GetInt();
        for (int64_t i = 0; i < n; ++i) {
            // Read in a statement of its own: the order in which a call's arguments are evaluated
            // is not fixed, and the name must come out before the value.
            std::string k = r.GetString();
            res.out.changes.emplace_back(std::move(k), r.GetInt32());
        }
        res.out.view.room = r.GetInt32();
        res.out.view.detail = r.GetString();
        res.out.view.detail2 = r.GetString();
        res.out.surface = r.GetString();
        res.out.kind = static_cast<Kind>(r.GetInt());
        res.out.note = r.GetString();
        res.popupOrText = r.GetInt() != 0;
        res.objects = GetStrings(r);
        res.entryKeys = GetStrings(r);
        res.entered = r.GetInt() != 0;
        res.written = GetStrings(r);
    }
    x.texts = GetStrings(r);
    x.handlers = GetStrings(r);
    x.views = GetStrings(r);
    x.entryKeys = GetStrings(r);
    x.readFirst = GetStrings(r);
    for (long* n : {&x.counts.rebuilds, &x.counts.replays, &x.counts.rebuildMismatches,
                    &x.counts.unreadWritesBack, &x.counts.unsettled, &x.counts.sequences,
                    &x.counts.rebuildFrames, &x.counts.moveFrames, &x.counts.memoHits})
        *n = static_cast<long>(r.GetInt());
    x.counts.rebuildSeconds = static_cast<double>(r.GetInt()) / 1e6;
    x.counts.moveSeconds = static_cast<double>(r.GetInt()) / 1e6;
    return x;
}

// Expands a layer in forked processes. It returns false when a worker failed or a message was
// lost, and the caller then ends the search with what has been merged. If the workers stopped
// early for time or memory, the search is marked as bounded.
bool Prover::ExpandInWorkers(const std::vector<int>& ids, double deadline) {
    // Each worker is a fork of this process: its own copy of the game and of the states so
    // far. They take the layer's states in turn from a shared counter and send each expansion
    // back over a pipe; here they are merged in the layer's order, as one process would.
    // Shared with the workers: the next state to take, and how far ahead of the merge they may
    // take one (an expansion that takes long would otherwise leave every later one waiting in
    // memory here).
    constexpr size_t kShared = 2 * sizeof(std::atomic<long>);
    constexpr long kAhead = 20000;
    void* shared =
        mmap(nullptr, kShared, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        std::cerr << "prove: no shared memory for the workers: " << std::strerror(errno) << "\n";
        return false;
    }
    // Both counters lie in the shared mapping, which a fork does not copy, so all processes see
    // the same two numbers.
    auto* counter = new (shared) std::atomic<long>(0);
    // -1: take no more.
    auto* horizon = new (static_cast<std::atomic<long>*>(shared) + 1) std::atomic<long>(kAhead);
    const long count = static_cast<long>(ids.size());
    // States a remembered expansion stands for are merged here; the workers take the rest.
    std::vector<int> entry(ids.size(), -1);
    std::vector<long> toPlay;
    // Looked up for the whole layer before the first fork. Remembered states cost no play, so they
    // do not pass through the workers.
    for (size_t i = 0; i < ids.size(); ++i) {
        entry[i] = MemoFind(ids[i]);
        if (entry[i] < 0) toPlay.push_back(static_cast<long>(i));
    }
    const long playCount = static_cast<long>(toPlay.size());
    const int workers = static_cast<int>(std::min<long>(options_.jobs, playCount));
    std::vector<pid_t> pids;
    std::vector<int> fds;
    std::cout.flush();
    std::cerr.flush();
    for (int w = 0; w < workers; ++w) {
        int p[2];
        // If no further pipe or process can be had, the layer goes on with the workers already
        // started. Only having none at all is a failure, and then only if there is something to
        // play.
        if (pipe(p) != 0) break;
        const pid_t pid = fork();
        if (pid < 0) {
            close(p[0]);
            close(p[1]);
            break;
        }
        if (pid == 0) {
            close(p[0]);
            // The child inherited the reading ends of the workers started before it and has no use
            // for them.
            for (int fd : fds) close(fd);
            // The work runs on a thread of its own, so that what it allocates comes from that
            // thread's own heap: reusing the free blocks strewn through the search's heap (and
            // sorting them, as the allocator does) would write to, and so copy, page after page
            // that this process still shares with the search.
            std::thread work([&] {
                for (;;) {
                    if ((deadline > 0 && Elapsed() >= deadline) || StopAsked()) break;
                    // The shared counter gives each state to one worker. Its numbers run over
                    // toPlay, while i is the place in the layer, which is what the horizon and the
                    // merge count in.
                    const long n = counter->fetch_add(1);
                    if (n >= playCount) break;
                    const long i = toPlay[static_cast<size_t>(n)];
                    while (i >= horizon->load() && horizon->load() >= 0 && !StopAsked())
                        usleep(1000);
                    if (horizon->load() < 0) break;
                    WireBuffer msg;
                    msg.PutInt(i);
                    Expand(ids[static_cast<size_t>(i)]).Write(msg);
                    WireBuffer frame;
                    frame.PutString(msg.bytes());
                    // The exit status tells the parent that this worker did not finish, since its
                    // message may have been cut in the middle.
                    if (!WriteAll(p[1], frame.bytes())) _exit(3);
                }
            });
            work.join();
            close(p[1]);
            // Leaves without destructors or exit handlers, which would act on the child's copies
            // of the game and the streams.
            _exit(0);
        }
        // Closed before the next fork, so that the worker alone holds the writing end. Otherwise
        // the parent would not see the end of the stream when the worker exits.
        close(p[1]);
        pids.push_back(pid);
        fds.push_back(p[0]);
    }
    bool ok = !pids.empty() || playCount == 0;
    std::vector<std::string> buffers(fds.size());
    std::map<long, Expansion> pending;
    long merged = 0;
    // Takes results strictly in the layer's order and stops at the first one still missing. Later
    // ones wait in `pending`. States numbered this way do not depend on which worker was faster.
    const auto mergeInOrder = [&] {
        while (merged < count) {
            const auto at = static_cast<size_t>(merged);
            if (entry[at] >= 0) {
                MergeRemembered(ids[at], entry[at]);
            } else {
                auto it = pending.find(merged);
                if (it == pending.end()) break;
                Merge(ids[at], std::move(it->second));
                pending.erase(it);
            }
            ++merged;
        }
        // Lets the workers go further as the merge advances, unless they have been told to stop.
        if (horizon->load() >= 0) horizon->store(merged + kAhead);
    };
    mergeInOrder();
    double lastMerge = Elapsed();
    long lastMerged = merged;
    bool slowNoted = false;
    std::vector<pollfd> polls;
    for (int fd : fds) polls.push_back({fd, POLLIN, 0});
    size_t open = fds.size();
    char chunk[1 << 16];
    while (open > 0) {
        // The timeout wakes the loop every five seconds even if nothing arrives, so the note about
        // a slow state can be given.
        const int ready = poll(polls.data(), polls.size(), 5000);
        if (ready < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (merged != lastMerged) {
            lastMerged = merged;
            lastMerge = Elapsed();
            slowNoted = false;
        } else if (options_.progress && !slowNoted && merged < count &&
                   Elapsed() - lastMerge > 30) {
            // Said once: which state keeps the merge waiting, and how it is reached.
            slowNoted = true;
            const int id = ids[static_cast<size_t>(merged)];
            const View& v = viewOf(states_[static_cast<size_t>(id)]);
            std::cerr << "prove: state " << id << " (" << v.room << '/' << v.detail << '/'
                      << v.detail2 << ") has been expanding for "
                      << static_cast<long>(Elapsed() - lastMerge) << " s; it is reached by:\n";
            for (const std::string& m : PathTo(id)) std::cerr << "    " << m << "\n";
            std::cerr << "  its save:";
            for (const auto& [k, value] : saveOf(states_[static_cast<size_t>(id)]))
                if (value != 0) std::cerr << ' ' << keyName(k) << '=' << value;
            std::cerr << "\n";
        }
        if (ready == 0) continue;
        for (size_t w = 0; w < polls.size(); ++w) {
            // A finished worker's descriptor is set to -1, which poll passes over and this test
            // skips.
            if (polls[w].fd < 0 || !(polls[w].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(polls[w].fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                close(polls[w].fd);
                polls[w].fd = -1;
                --open;
                continue;
            }
            std::string& b = buffers[w];
            b.append(chunk, static_cast<size_t>(n));
            // Whole messages: a length, then the layer index and the expansion.
            size_t at = 0;
            while (b.size() - at >= sizeof(int64_t)) {
                int64_t len = 0;
                std::memcpy(&len, b.data() + at, sizeof len);
                // Waits for the rest: a message of 100 bytes is taken once 108 have arrived, the
                // first 8 being its length.
                if (b.size() - at - sizeof len < static_cast<size_t>(len)) break;
                WireBuffer msg(b.substr(at + sizeof len, static_cast<size_t>(len)));
                at += sizeof len + static_cast<size_t>(len);
                const long i = static_cast<long>(msg.GetInt());
                pending.emplace(i, Expansion::Read(msg));
            }
            b.erase(0, at);
            mergeInOrder();
            // At the memory limit the workers take no more states: the layer ends here.
            if (MemoryFull()) {
                // A counter at the end of the list turns away workers that ask for a state, and
                // the horizon of -1 releases those waiting with one in hand. The loop goes on
                // reading until the pipes close.
                counter->store(playCount);
                horizon->store(-1);
            }
        }
    }
    // All workers are waited for, so none is left behind as a zombie and each exit status is
    // looked at.
    for (pid_t pid : pids) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::cerr << "prove: worker " << pid << " failed (status " << status << ")\n";
            ok = false;
        }
    }
    // Bytes left in a buffer are the beginning of a message whose end never came.
    for (const std::string& b : buffers) ok = ok && b.empty();
    munmap(shared, kShared);
    // Every state taken was expanded: the rest of the layer was left by the time limit.
    if (merged < count) figures_.bounded = true;
    return ok && pending.empty();
}

// Runs the whole search and fills in the figures. False means that the game did not boot, the
// scene has no manager or the start save could not be read. Reaching a limit, or losing a worker,
// still gives true with the figures marked as bounded.
bool Prover::Run() {
    start_ = Now();
    h_ = std::make_unique<ProveHarness>(options_.assets);
    // Every key the game reads, from its boot on, is learnt as part of the state.
    h_->engine().prefs().observeReads([this](const std::string& k) {
        // A key counts as read first only if it was not touched before since accessed_ was last
        // cleared. If the game wrote it first, what it reads back is its own value and says
        // nothing about the state.
        if (observing_ && accessed_.insert(k).second) readFirstNow_.insert(k);
    });
    h_->engine().prefs().observeWrites([this](const std::string& k) {
        if (!observing_) return;
        accessed_.insert(k);
        writtenNow_.insert(k);
    });
    observing_ = true;
    if (!h_->Boot()) return false;
    gm_ = GameManager::Find(&h_->engine());
    if (!gm_) return false;
    if (!options_.startSave.empty()) {
        // The save as the game wrote it, then the game scene started on it as Continue does.
        std::ifstream in(options_.startSave, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        std::map<std::string, int32_t> values;
        std::string problem;
        if (!in) problem = "cannot be read";
        if (!problem.empty() || !rt::PrefsStore::parse(text, values, problem)) {
            std::cerr << "prove: the save " << options_.startSave << ": " << problem << "\n";
            return false;
        }
        rt::Engine& e = h_->engine();
        // Loading the start save is the prover's doing and must not be taken for reads and writes
        // of the game.
        observing_ = false;
        e.prefs().eraseAll();
        for (const auto& [k, v] : values) e.prefs().set(k, v);
        observing_ = true;
        e.loadScene("GameScene");
        Settle();
        gm_ = GameManager::Find(&e);
        if (!gm_) return false;
    }
    if (options_.rig) options_.rig(h_->engine());
    Settle();
    Expansion start;
    Quiet(start);
    textsShown_.insert(start.texts.begin(), start.texts.end());
    // What the boot read counts as read in the first room.
    for (const std::string& k : readFirstNow_)
        facts_[static_cast<size_t>(KeyId(k))].readerRooms |= 1u << UserData::nowRoomNumber;
    // Becomes state 0, on which PathTo, Reaches and the report's remark about the start rely.
    Record(-1, -1, Observe());
    const double deadline = static_cast<double>(options_.maxSeconds);
    // Breadth-first, a layer at a time: the states the previous layer found.
    size_t from = 0;
    while (from < states_.size() && !figures_.bounded) {
        if (StopAsked() || MemoryFull()) {
            figures_.bounded = true;
            break;
        }
        std::vector<int> layer;
        for (size_t i = from; i < states_.size(); ++i) {
            // Goals, stuck states, other scenes and unbuilt views are ends of the search and are
            // not expanded.
            if (states_[i].kind != Kind::Play) continue;
            // Counts this layer's share in advance, so the bound holds for states expanded and not
            // only for those already merged.
            if (options_.maxStates > 0 &&
                figures_.expanded + static_cast<long>(layer.size()) >= options_.maxStates) {
                figures_.bounded = true;
                break;
            }
            layer.push_back(static_cast<int>(i));
        }
        // Set before the layer is expanded: states found or split off from here on belong to the
        // next layer.
        from = states_.size();
        ++figures_.layers;
        if (options_.progress)
            std::cerr << "prove: layer " << figures_.layers << ": " << layer.size()
                      << " states to expand, " << states_.size() << " found, " << figures_.expanded
                      << " expanded, about " << HeldBytes() / std::max<size_t>(states_.size(), 1)
                      << " bytes a state, " << static_cast<long>(Elapsed()) << " s\n";
        // Fixes what was known of the keys for the whole layer, so that LiveNow does not depend on
        // how much of it has been merged.
        layerFacts_ = facts_;
        if (options_.layerKeys == figures_.layers) {
            std::vector<std::pair<long, std::string>> apart;
            for (const auto& [key, n] : StatesWithoutEachKey(layer)) apart.emplace_back(n, key);
            std::sort(apart.begin(), apart.end());
            std::cerr << "prove: layer " << figures_.layers << ": " << layer.size()
                      << " states; with one key not counting they would be:";
            for (const auto& [n, key] : apart) std::cerr << ' ' << key << ' ' << n;
            std::cerr << "\n";
        }
        // Must come before the layer is looked up, or the expansions of the layer before would not
        // be found yet.
        CommitMemo();
        if (options_.jobs > 1 && layer.size() > 1) {
            // A worker that died (killed for memory, say) ends the search as the bound does:
            // what was merged is still analysed and reported.
            if (!ExpandInWorkers(layer, deadline)) {
                figures_.workerFailed = true;
                figures_.bounded = true;
                break;
            }
        } else {
            for (int id : layer) {
                if ((deadline > 0 && Elapsed() >= deadline) || StopAsked() || MemoryFull()) {
                    figures_.bounded = true;
                    break;
                }
                const int entry = MemoFind(id);
                if (entry >= 0) {
                    MergeRemembered(id, entry);
                } else {
                    Merge(id, Expand(id));
                }
            }
        }
    }
    figures_.states = static_cast<long>(states_.size());
    figures_.keptOutcomes = static_cast<long>(pending_.size());
    // The last move played may have left the game scene. Analyse and Report need the manager for
    // the item and text tables, so the start state is rebuilt to get it back.
    if (!gm_) {
        Expansion x;
        Restore(0, x);  // the tables the report reads live in the game scene
    }
    if (options_.progress) {
        size_t memoNumbers = 0;
        for (const MemoEntry& m : memo_) memoNumbers += m.size();
        std::cerr << "prove: kept " << states_.size() << " states, " << saves_.size() << " saves ("
                  << saves_.bytes() / 1000000 << " MB), " << plays_.size() << " play keys ("
                  << plays_.bytes() / 1000000 << " MB), " << savePlay_.size()
                  << " save-and-view numbers, " << pending_.size() << " outcomes, " << memo_.size()
                  << " remembered expansions (" << memoNumbers * 4 / 1000000 << " MB), "
                  << moveLists_.size() << " lists of moves, " << moveTo_.size()
                  << " moves of expanded states, " << surfaces_.size() << " surfaces, "
                  << moveTable_.size() << " moves; about " << HeldBytes() / 1000000
                  << " MB in these tables, " << HeldBytes() / std::max<size_t>(states_.size(), 1)
                  << " bytes a state\n";
    }
    Analyse();
    figures_.seconds = Elapsed();
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    figures_.peakKb = ru.ru_maxrss;
    // For children the system reports the largest single process, not their sum, so the figure is
    // the peak of the biggest process.
    getrusage(RUSAGE_CHILDREN, &ru);
    figures_.peakKb = std::max<long>(figures_.peakKb, ru.ru_maxrss);
    return true;
}

// Prints what Run and Analyse left in figures_ and changes nothing. The paths come from the
// recorded parents, so no move is played again.
void Prover::Report(std::ostream& out) const {
    const Figures& f = figures_;
    out << "prove: " << f.states << " states (" << f.expanded << " expanded), " << f.moves
        << " moves, " << f.seconds << " s, peak memory " << f.peakKb / 1024 << " MB"
        << (f.workerFailed ? ", stopped when a worker died"
            : f.memoryFull ? ", stopped at the memory limit"
            : f.bounded    ? ", stopped at the bound"
                           : "")
        << "\n";
    out << "prove: " << f.layers << " layers, " << options_.jobs << " jobs\n";
    out << "prove: " << f.rebuilds << " rebuilds (" << f.replays << " by replaying a move), "
        << f.rebuildMismatches << " rebuilds whose views wrote the store, " << f.unreadWritesBack
        << " that wrote only keys never read (written back)\n";
    out << "prove: " << f.memoHits
        << " expansions taken from an earlier one with the same view, tap targets, bag and "
           "values of every key it read\n";
    out << "prove: rebuilding took " << f.rebuildFrames << " frames, " << f.rebuildSeconds
        << " s; moves took " << f.moveFrames << " frames, " << f.moveSeconds << " s\n";
    out << "prove: " << f.keysNeverRead.size()
        << " keys the game never read (left out of the state):";
    for (const std::string& k : f.keysNeverRead) out << ' ' << k;
    out << "\nprove: " << f.keysLiveIn.size()
        << " keys left out outside the rooms or views that read them:";
    for (const auto& [k, where] : f.keysLiveIn) out << ' ' << k << " (" << where << ")";
    out << "\nprove: " << f.splits << " states split off when a key came to count, " << f.reindexes
        << " times indexed again, " << f.keptOutcomes
        << " outcomes kept in case a key comes to count\n";
    out << "prove: " << f.sequences
        << " moves that start a sequence (each also cut short by every tap target of its view), "
        << f.unsettled << " moves that never settled\n";
    out << "prove: " << f.fullBag << " states with a full bag\n";
    if (!options_.startSave.empty())
        out << "prove: started from the save " << options_.startSave
            << ": paths, items, objects, texts and views are of what follows it\n";
    out << "prove: goal " << options_.goalFlag << (f.goalReached ? " reached" : " never reached")
        << "\n";
    for (size_t i = 0; i < states_.size() && f.goalReached; ++i) {
        if (states_[i].kind != Kind::Goal) continue;
        // The first found is the nearest: the shortest way to finish.
        const auto path = PathTo(static_cast<int>(i));
        out << "  the shortest way there, " << path.size() << " moves:\n";
        for (size_t m = 0; m < path.size(); ++m) out << "    " << m + 1 << ". " << path[m] << "\n";
        break;
    }
    for (int id : f.unbuilt)
        out << "  leads into " << noteOf(states_[static_cast<size_t>(id)])
            << ", which is not built: " << PathTo(id).size() << " moves\n";
    for (int id : f.outside)
        out << "  leaves for scene " << noteOf(states_[static_cast<size_t>(id)]) << "\n";
    out << "prove: " << f.deadEnds.size() << " dead ends\n";
    // The moves that strand the player: into a dead end from a state that could still go on,
    // and every state where the game stopped taking input. Shortest first (breadth-first order).
    const std::set<int> dead(f.deadEnds.begin(), f.deadEnds.end());
    if (dead.count(0)) out << "  the start itself can never reach " << options_.goalFlag << "\n";
    int shown = 0, strands = 0;
    for (int id : f.deadEnds) {
        const State& s = states_[static_cast<size_t>(id)];
        // A dead end whose parent is dead too was lost earlier, so it is not reported again. If
        // state 4 is alive and leads to dead 9, which leads to dead 12, only 9 is listed. Stuck
        // states are listed in any case.
        const bool strand = s.kind == Kind::Stuck || (s.parent >= 0 && !dead.count(s.parent));
        if (!strand) continue;
        ++strands;
        // Further ones are still counted, so the line after the loop can say how many were left
        // out.
        if (shown >= options_.showPaths) continue;
        ++shown;
        const View& v = viewOf(s);
        out << "  dead end " << id << " in room " << v.room
            << (v.detail.empty() ? "" : " " + v.detail)
            << (noteOf(s).empty() ? "" : " (" + noteOf(s) + ")") << ":\n";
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
    // Needs the same condition as in Analyse, which fills notNeeded only then. An empty set in a
    // bounded search would otherwise read as if every item were needed.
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
