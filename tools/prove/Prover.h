// Breadth-first search over every reachable state of the real game, for dead ends.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "IdIndex.h"
#include "SaveStore.h"

namespace rt {
class Engine;
class Object;
}  // namespace rt

namespace game {
class CodeEntry;
class GameManager;
}  // namespace game

namespace game::prove {

class ProveHarness;
class WireBuffer;

/// Explores the game from a fresh save, running its own controllers, and reports the states
/// from which the goal can no longer be reached.
class Prover {
  public:
    struct Options {
        std::string assets;
        std::string goalFlag = "GameClear";
        /// States to expand at most; 0: no bound. States beyond it are kept as unexplored.
        long maxStates = 0;
        /// Stops expanding after this many seconds, as the bound does; 0: no limit.
        long maxSeconds = 0;
        /// Stops expanding, as the bound does, once the search holds this many megabytes of
        /// memory; 0: no limit.
        long maxMemoryMb = 0;
        /// Worker processes that expand a breadth-first layer's states, each with its own
        /// copy of the game (1: the search's own process does it).
        int jobs = 1;
        /// Frames a move may take to settle before it counts as one that never settles.
        int settleCap = 3600;
        /// Rebuilds the state before every move, even after a move that changed nothing.
        bool rebuildEveryMove = false;
        /// Takes an expansion from an earlier one that read the same (see `Figures::memoHits`).
        bool remember = true;
        /// Dead-end paths printed in full (all are counted).
        int showPaths = 10;
        bool progress = false;  ///< a line on standard error every 500 states
        bool trace = false;     ///< every new state and the move that found it
        /// Before expanding this breadth-first layer (0: none), tells on standard error how
        /// many of its states each key keeps apart (see `StatesWithoutEachKey`).
        int layerKeys = 0;
        /// Frames after a move that starts a sequence before the tap that cuts it short.
        int interruptAfter = 10;
        /// A save file to start from instead of a fresh save (the game continued from it, as
        /// Continue does); empty: a fresh save.
        std::string startSave;
        /// Run once on the booted game before the search (test fixtures break a rule here).
        std::function<void(rt::Engine&)> rig;
    };

    /// Where the player is: the room and the open detail views (template names).
    struct View {
        int room = 0;
        std::string detail, detail2;
        bool operator==(const View&) const = default;
    };

    /// Play: an ordinary state. Goal: the goal flag is set. Unbuilt: a room without a template
    /// (built later). Outside: another scene took over. Stuck: the game no longer takes input.
    enum class Kind { Play, Goal, Unbuilt, Outside, Stuck };

    /// A save as the search keeps it: (key number, value) sorted by key number, the names in
    /// `keyName()`. Every key the store holds, zeros too, so that it is written back as it was.
    using Save = SaveStore::Save;

    /// Saves, views and moves are each kept once and numbered: a state holds their numbers.
    struct State {
        int save = 0;  ///< see `saveOf()`
        int view = 0;  ///< see `viewOf()`
        Kind kind = Kind::Play;
        int note = 0;  ///< unbuilt view or outside scene, for the report (see `noteOf()`)
        int parent = -1;
        /// Where the view's tap targets are (an index into the surfaces seen): a view the
        /// game rebuilds differently from how play left it (a thing moved aside) is another
        /// state, reached again by replaying.
        int surface = 0;
        int viaMove = -1;  ///< index into the parent's moves, for the replay
        bool expanded = false;
        /// The number of what of its save counts for play, in its view (see `PlayKey`).
        int play = 0;
        /// Once expanded: its moves (a number into the move lists), and where the states they
        /// led to and the items they used up begin in the search's tables of those.
        int moveList = -1;
        int64_t movesAt = -1;
    };

    struct Figures {
        long states = 0, expanded = 0, moves = 0, rebuilds = 0, unsettled = 0,
             rebuildMismatches = 0, replays = 0, sequences = 0, fullBag = 0, layers = 0;
        /// States made when a key the game had not read before was first read: moves that had
        /// led into a known state with another value of it lead into states of their own.
        long splits = 0, reindexes = 0, keptOutcomes = 0;
        /// Rebuilds whose views wrote only keys the game had not read: those are written back.
        long unreadWritesBack = 0;
        /// Expansions taken from an earlier one that saw the same view, tap targets and bag and
        /// the same values of every key it read (the game is deterministic), without stepping.
        long memoHits = 0;
        /// Where an expansion's time goes: frames stepped and seconds spent rebuilding states
        /// (views shown through their black-outs, settled, pop-ups closed) and making moves
        /// (the taps and the frames until the game settles), summed over the workers.
        long rebuildFrames = 0, moveFrames = 0;
        double rebuildSeconds = 0, moveSeconds = 0;
        double seconds = 0;
        long peakKb = 0;
        bool bounded = false;       ///< the bound stopped the search
        bool memoryFull = false;    ///< it was the memory limit
        bool workerFailed = false;  ///< it was a worker that died (exit status 2)
        bool goalReached = false;
        std::vector<int> deadEnds;
        std::vector<int> unbuilt, outside;
        std::set<int> neverGiven, neverUsed, notNeeded;
        std::set<std::string> silentObjects, tapTextsNeverShown, viewsNeverOpened;
        /// Keys the store held that the game never read: left out of the state.
        std::set<std::string> keysNeverRead;
        /// Keys left out of the state outside the rooms or views that read them (every move into
        /// those writes them first): key → the rooms or views.
        std::map<std::string, std::string> keysLiveIn;
    };

    explicit Prover(Options options);
    ~Prover();

    /// From now on an interrupt or a termination signal stops the search as the bound does:
    /// what was expanded is analysed and reported.
    static void StopOnInterrupt();
    static bool StopAsked();
    /// Runs the search; false when the game could not even be started (a worker that dies
    /// ends the search as the bound does: `Figures::workerFailed`).
    bool Run();
    const Figures& figures() const { return figures_; }
    const std::deque<State>& states() const { return states_; }
    const std::string& noteOf(const State& s) const { return notes_[static_cast<size_t>(s.note)]; }
    const std::string& keyName(int32_t id) const { return keyNames_[static_cast<size_t>(id)]; }
    Save saveOf(const State& s) const { return saves_.Get(s.save); }
    const View& viewOf(const State& s) const { return views_[static_cast<size_t>(s.view)]; }
    /// The move from a state's parent that found it (empty for the start).
    std::string Via(const State& s) const;
    /// The value `key` has in a state's save (0 when it holds none).
    int32_t Value(const State& s, const std::string& key) const;
    /// The states the moves of state `id` lead to, each with the item the move used up (0:
    /// none), each pair once, in the order of the moves.
    std::vector<std::pair<int, int>> Next(int id) const;
    /// About how much memory the search's own tables hold, in bytes (the game and the
    /// allocator's own overhead are not counted).
    size_t HeldBytes() const;
    /// For the states `ids` (of play): how many would stay apart if one key did not count,
    /// by the name of each key that counts in some of them. A key that leaves them all apart
    /// multiplies nothing by itself: the states differ in more than it.
    std::map<std::string, long> StatesWithoutEachKey(const std::vector<int>& ids) const;
    /// The moves from a fresh save to state `id`.
    std::vector<std::string> PathTo(int id) const;
    void Report(std::ostream& out) const;

  private:
    struct Move {
        std::string target;  ///< object name in the view, or an arrow of the game scene
        bool arrow = false;
        int item = 0;      ///< item selected before the tap (0: none)
        int setting = -1;  ///< puzzle setting entered instead of a single tap
        std::string label;
        /// A second tap while the first one's sequence still runs (an animation cut short).
        std::string thenTap;
    };

    /// What the game shows after a move, as a worker saw it.
    struct Outcome {
        /// The store after the move, while the worker has it (a start: the only way it is kept).
        std::map<std::string, int32_t> store;
        /// How the store after the move differs from the save of the state expanded: keys with
        /// their new values, kAbsent for a key gone. What crosses to the search.
        std::vector<std::pair<std::string, int32_t>> changes;
        /// The search's number for the save after the move (-1: not yet numbered).
        int save = -1;
        View view;
        std::string surface;
        Kind kind = Kind::Play;
        std::string note;
    };

    /// One state expanded: its moves and where each led, with what the moves showed. It
    /// depends only on the state and the states before it, so workers can make it apart.
    struct Expansion {
        struct Result {
            Outcome out;
            bool popupOrText = false;            ///< the move opened a pop-up or showed a line
            std::vector<std::string> objects;    ///< the objects that answer if the move did
            std::vector<std::string> entryKeys;  ///< keys seen holding a puzzle's entry
            bool entered = false;                ///< the move went into another view
            std::vector<std::string> written;    ///< the keys the move wrote
        };
        std::vector<Move> moves;
        std::vector<Result> results;
        std::vector<std::string> texts, handlers, views, entryKeys;
        /// Every key the game read before writing it, in the rebuild or in a move.
        std::vector<std::string> readFirst;
        Figures counts;  ///< rebuilds, replays, frames and seconds of this expansion
        void Write(WireBuffer& w) const;
        static Expansion Read(WireBuffer& r);
    };

    bool Settle();
    void Quiet(Expansion& x);
    /// The id of the line in the text box now (a follow-up line: "…Continuation<n>").
    std::string LineShown() const;
    View CurrentView();
    rt::Object* ViewObject(rt::Object* container) const;
    rt::Object* TopView();
    CodeEntry* Puzzle();
    int32_t KeyId(const std::string& name);
    int SurfaceId(const std::string& surface);
    int SaveId(const std::map<std::string, int32_t>& store);
    int SaveId(const Save& save);
    /// The save `base` with `changes` made (see `Outcome::changes`).
    int PatchedSave(int base, const std::vector<std::pair<std::string, int32_t>>& changes);
    /// `after` as changes to `before`.
    static std::vector<std::pair<std::string, int32_t>> Changes(
        const std::map<std::string, int32_t>& before, const std::map<std::string, int32_t>& after);
    int ViewId(const View& view);
    int MoveId(const Move& m);
    const Move& MoveOf(int state, int move) const;
    /// What of a save counts for play: the keys read, not a puzzle's entry, the bag as a
    /// multiset.
    const Save& PlayKey(int save, int view) const;
    /// Where a play key keeps its bag, past every key number.
    static constexpr int32_t kBagPlace = 1 << 30;
    mutable Save scratchPlay_;
    mutable std::vector<int32_t> scratchBag_;
    int PlayNumber(int save, int view);
    /// What the index compares states by: a class (goal, outside, stuck, else), the play
    /// number (the scene's note for outside), view and tap targets.
    struct Slot {
        char kind = 0;
        int32_t what = 0;
        int view = 0, surface = 0;
        bool operator==(const Slot&) const = default;
        uint64_t Hash() const;
    };
    Slot SlotOf(const State& s) const;
    std::map<std::string, int32_t> Store() const;
    std::map<std::string, int32_t> Names(const Save& save) const;
    void Restore(int id, Expansion& x, int depth = 0);
    /// The same with the state's store already as names (`want`).
    void Restore(int id, const std::map<std::string, int32_t>& want, Expansion& x, int depth = 0);
    std::string Surface();
    std::vector<Move> Moves(Expansion& x);
    void Perform(const Move& m, std::vector<std::string>& learnt);
    bool TapObject(rt::Object& o);
    bool TapNamed(const std::string& name);
    bool SelectItem(int item);
    void EnterSetting(int setting, std::vector<std::string>& learnt);
    Outcome Observe();
    Expansion Expand(int id);
    void Merge(int id, Expansion&& x);
    /// A move's outcome as the search keeps it until it is a state, or while it differs from
    /// the state it was merged into only in keys the game has not read yet.
    struct Arrival {
        int parent = -1, move = -1;  ///< the first move that led here
        int save = 0, view = 0, surface = 0;
        Kind kind = Kind::Play;
        std::string note;
    };
    Slot SlotOf(const Arrival& a);
    /// An arrival's hash with the keys left out too, for the outcomes kept (see `pending_`).
    static uint64_t WholeHash(const Arrival& a);
    int Record(int parent, int move, Outcome&& out);
    int Arrive(Arrival&& a);
    /// State `id` is expanded with these moves: room for where they lead.
    void Expanded(int id, std::vector<int32_t>&& moves);
    int NoteId(const std::string& note);
    std::pair<int, int> Place(const Arrival& a);
    /// Notes the item the move used up, judged by the save it left.
    void Link(int parent, int move, int save);
    int ItemUsed(int64_t move) const;
    /// The moves of a state (0 until it is expanded).
    size_t MoveCount(const State& s) const;
    /// What the search learnt of a key's first accesses (docs/prove.md): the rooms and the
    /// views where a rebuild or a move read it before writing it, and the rooms and views a
    /// move entered leaving it unwritten.
    struct KeyFacts {
        uint32_t readerRooms = 0, enteredRooms = 0;
        std::vector<char> readerViews, enteredViews;  ///< by view number
        bool viewLive = false;  ///< a reading view was entered with the key unwritten
        bool RoomLive() const { return (readerRooms & enteredRooms) != 0; }
        static bool In(const std::vector<char>& views, int view) {
            return static_cast<size_t>(view) < views.size() && views[static_cast<size_t>(view)];
        }
        /// Cannot change what a move from a state in this room and view does.
        bool LeftOutAt(int room, int view) const {
            return (!RoomLive() && !(readerRooms & (1u << room))) ||
                   (!viewLive && !In(readerViews, view));
        }
    };
    bool DiffersLeftOut(int a, int b, int view) const;
    /// A key that cannot change what a move from a state in `view` does: no move or rebuild
    /// there read it before writing it, and every move into a room (or a view) that does
    /// wrote it.
    bool LeftOut(size_t key, int view) const;
    void Split();
    int32_t Held(const std::string& key) const;
    bool LearnEntryKeys(const std::vector<std::string>& keys);
    bool ExpandInWorkers(const std::vector<int>& ids, double deadline);
    void NoteHandlers(rt::Object& view, const std::string& viewName, Expansion& x);
    void Analyse();
    std::vector<int32_t> BagOf(int save) const;
    bool Reaches(const std::set<int>& targets, int skipItem) const;
    double Elapsed() const;
    void Reindex();

    /// An expansion as the memo keeps it: what any state that agrees with the one expanded on
    /// the keys it read (and on view, tap targets and bag) would show, without its saves. One
    /// flat run of numbers (strings by their number in `memoStrings_`), since there are many:
    /// the list of keys read first; the list of moves; the number of results and per result
    /// the save after an erase (-1: none), view, surface, kind, note, pop-up/entered bits, the
    /// list of keys written each followed by its value after it, the lists of its objects and
    /// entry keys; then the lists of texts, handlers, views and entry keys.
    using MemoEntry = std::vector<int32_t>;
    /// Reads a `MemoEntry` in the order `Remember` writes it: numbers, and lists (a length,
    /// then its numbers).
    struct MemoReader {
        const MemoEntry& e;
        size_t at = 0;
        int32_t Number() { return e[at++]; }
        /// Where the next list's numbers begin and end in the entry.
        std::pair<size_t, size_t> List() {
            const size_t from = at + 1;
            at = from + static_cast<size_t>(e[at]);
            return {from, at};
        }
    };
    /// Expansions with the same read keys share a group: their values pick the entry.
    struct MemoGroup {
        std::vector<int32_t> keys;
        /// The values of `keys` of each entry, one after another, and the entry's number in
        /// `memo_`, found by the hash of its values.
        std::vector<int32_t> values, entries;
        /// Their hashes and, once a group holds a few entries, an index of them.
        std::vector<uint64_t> hashes;
        IdIndex index;
        static constexpr size_t kIndexFrom = 8;
        /// The entry whose values are `want` (hashed as `hash`), else -1.
        int Find(uint64_t hash, const std::vector<int32_t>& want) const;
        void Add(uint64_t hash, const std::vector<int32_t>& kept, int entry);
    };
    static constexpr int32_t kAbsent = INT32_MIN;
    /// Where a remembered expansion may stand for a state: its view, tap targets and bag
    /// slots, as a save of their own (see `memoPlaces_`).
    const Save& MemoPlace(const State& s) const;
    /// The values `keys` have in `save` into `scratchValues_` (kAbsent for a key it does not
    /// hold), and their hash.
    uint64_t MemoValues(int save, const std::vector<int32_t>& keys) const;
    mutable Save scratchPlace_;
    mutable std::vector<int32_t> scratchValues_;
    int32_t MemoString(const std::string& text);
    void Remember(int id, const Expansion& x);
    void CommitMemo();
    /// The remembered expansion that stands for state `id` (-1: none).
    int MemoFind(int id) const;
    void MergeRemembered(int id, int entry);
    void NoteProgress() const;
    /// The memory limit is reached (noted in the figures).
    bool MemoryFull();
    bool LearnEntered(int room, int into, const std::vector<int32_t>& written);
    /// The moves into another view learnt so far (room, view, key count, keys written).
    std::unordered_set<std::string> enteredLearnt_;
    static void Patch(Save& save, int32_t key, int32_t value);

    Options options_;
    std::unique_ptr<ProveHarness> h_;
    GameManager* gm_ = nullptr;
    /// A deque: it grows by millions without copying them all (or holding both copies).
    std::deque<State> states_;
    std::vector<std::string> notes_{std::string()};
    std::unordered_map<std::string, int> noteIds_;
    /// The lists of moves states have (numbers into `moveTable_`), each kept once: the states
    /// of a view with the same tap targets and bag share one.
    std::vector<std::vector<int32_t>> moveLists_;
    IdIndex moveListOf_;
    std::vector<Move> moveTable_;
    std::unordered_map<std::string, int32_t> moveIds_;
    SaveStore saves_;
    /// Room reused for the saves unpacked by the merge, which unpacks millions.
    Save scratchSave_;
    /// By save and view: its play key's number, as (save, view, number), found by `playOf_`.
    std::deque<std::array<int32_t, 3>> savePlay_;
    IdIndex playOf_;
    static uint64_t SaveViewHash(int save, int view);
    /// The play keys, each kept once: a play number is one of these.
    SaveStore plays_;
    /// By key number: whether it held a puzzle's entry and, by view, whether it was left out,
    /// when the states were last indexed (see `Reindex`).
    std::vector<std::vector<char>> keyParts_;
    std::vector<View> views_;
    std::map<std::tuple<int, std::string, std::string>, int> viewIds_;
    /// The states by `Slot`: the first state of each.
    IdIndex index_;
    std::vector<std::string> keyNames_;
    std::unordered_map<std::string, int32_t> keyIds_;
    /// By key number: a bag slot, a puzzle's entry, a key the game has read.
    std::vector<char> slotKey_, entryKey_;
    std::vector<KeyFacts> facts_;  ///< by key number
    /// What the game does with the store, watched from a rebuild's or a move's start.
    bool observing_ = false;
    // The keys the game touched in this rebuild or move (asked at every read: a hash set), and
    // those read first and written, listed in order.
    std::unordered_set<std::string> accessed_;
    std::set<std::string> readFirstNow_, writtenNow_;
    /// `facts_` as the layer began: what a rebuild judges by, the same in every worker.
    std::vector<KeyFacts> layerFacts_;
    bool LiveNow(const std::string& key, int view) const;
    /// By move of an expanded state (from its `movesAt`): the state it led into (-1: not yet).
    std::deque<int32_t> moveTo_;
    /// The few moves that used up an item, by move as in `moveTo_`, in that order: (move,
    /// item).
    std::deque<std::pair<int64_t, int32_t>> usedItems_;
    /// Outcomes merged into a state they differ from in keys not read yet (each once), and
    /// the moves that led to them: (parent, move, outcome).
    std::vector<Arrival> pending_;
    IdIndex pendingOf_;
    std::vector<std::array<int, 3>> pendingMoves_;
    std::vector<std::string> surfaces_;
    std::unordered_map<std::string, int> surfaceIds_;
    /// By view, tap targets and bag (`MemoPlace`): the groups of remembered expansions. New
    /// entries wait for the next layer, so that one job and many take the same ones.
    SaveStore memoPlaces_;
    std::vector<std::vector<MemoGroup>> memoGroups_;  ///< by place
    std::vector<MemoEntry> memo_;
    std::vector<std::string> memoStrings_;
    /// By memo string: an object already noted as answering.
    std::vector<char> answeredMemo_;
    std::vector<int32_t> scratchWritten_;
    std::unordered_map<std::string, int32_t> memoStringIds_;
    std::vector<std::pair<int, MemoEntry>> memoWaiting_;
    Figures figures_;
    long memoryChecks_ = 0;
    double start_ = 0;
    std::set<int> given_, used_;
    std::set<std::string> handlerObjects_, answered_, textsShown_, viewsOpened_;
    /// Lines seen in the text box while stepping to a settled game, for the next expansion.
    std::set<std::string> linesWhileSettling_;
};

}  // namespace game::prove
