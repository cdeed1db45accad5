// Breadth-first search over every reachable state of the real game, for dead ends.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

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
        /// Frames a move may take to settle before it counts as one that never settles.
        int settleCap = 3600;
        /// Rebuilds the state before every move, even after a move that changed nothing.
        bool rebuildEveryMove = false;
        /// Dead-end paths printed in full (all are counted).
        int showPaths = 10;
        bool progress = false;  ///< a line on standard error every 500 states
        bool trace = false;     ///< every new state and the move that found it
        /// Frames after a move that starts a sequence before the tap that cuts it short.
        int interruptAfter = 10;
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

    struct State {
        std::map<std::string, int32_t> store;
        View view;
        Kind kind = Kind::Play;
        std::string note;  ///< unbuilt view or outside scene, for the report
        int parent = -1;
        std::string via;  ///< the move from the parent
        /// Where the view's tap targets are: a view the game rebuilds differently from how
        /// play left it (a thing moved aside) is another state, reached again by replaying.
        std::string surface;
        int viaMove = -1;  ///< index into the parent's moves, for the replay
        bool expanded = false;
        std::vector<int> next;
    };

    struct Figures {
        long states = 0, expanded = 0, moves = 0, rebuilds = 0, unsettled = 0,
             rebuildMismatches = 0, replays = 0, sequences = 0, fullBag = 0;
        double seconds = 0;
        long peakKb = 0;
        bool bounded = false;  ///< the bound stopped the search
        bool goalReached = false;
        std::vector<int> deadEnds;
        std::vector<int> unbuilt, outside;
        std::set<int> neverGiven, neverUsed, notNeeded;
        std::set<std::string> silentObjects, tapTextsNeverShown, viewsNeverOpened;
    };

    explicit Prover(Options options);
    ~Prover();

    /// Runs the search; false when the game could not even be started.
    bool Run();
    const Figures& figures() const { return figures_; }
    const std::vector<State>& states() const { return states_; }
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

    bool Settle();
    void Quiet();
    View CurrentView();
    rt::Object* ViewObject(rt::Object* container) const;
    rt::Object* TopView();
    CodeEntry* Puzzle();
    std::string Key(const std::map<std::string, int32_t>& store, const View& view) const;
    std::map<std::string, int32_t> Store() const;
    void Restore(int id, int depth = 0);
    std::string Surface();
    std::vector<std::vector<Move>> movesOf_;
    std::vector<Move> Moves();
    void Perform(const Move& m);
    bool TapObject(rt::Object& o);
    bool TapNamed(const std::string& name);
    bool SelectItem(int item);
    void EnterSetting(int setting);
    int Record(int parent, const Move& m);
    void NoteHandlers(rt::Object& view, const std::string& viewName);
    void Analyse();
    std::set<int> BagOf(const State& s) const;
    bool Reaches(const std::set<int>& targets, int skipItem) const;

    Options options_;
    std::unique_ptr<ProveHarness> h_;
    GameManager* gm_ = nullptr;
    std::vector<State> states_;
    std::unordered_map<std::string, int> index_;
    Figures figures_;
    int live_ = -1;  ///< the state the live game is in, or -1 when it must be rebuilt
    std::set<int> given_, used_;
    std::map<std::pair<int, int>, int> uses_;  ///< (from, to) edge → item it used (0: none)
    std::set<std::string> handlerObjects_, answered_, textsShown_, viewsOpened_;
    /// Save keys that hold a puzzle's entry: left out of the state (a setting is entered from
    /// any entry), learnt from the taps that enter one.
    std::set<std::string> entryKeys_;
    void Reindex();
};

}  // namespace game::prove
