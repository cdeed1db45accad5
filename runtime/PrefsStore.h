#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rt {

/// The persistent key-value store of 32-bit integers. Reads come from memory; the engine saves
/// at the end of every frame in which something changed, writing the whole store atomically: a
/// temporary file is written and synced, then renamed over the save file.
///
/// File format (UTF-8 text): a header line "MWSAVE <version>", one "key<TAB>value" line per
/// entry (keys escaped: \\ \t \n \r; values as std::to_string writes them), and a last line
/// "#end <count> <crc32 hex>" over everything before it.
///
/// What happens to the file found at start-up (docs/runtime.md, "The save folder"):
/// - none: a fresh start;
/// - damaged (a regular file whose content fails a check, or larger than kMaxFileSize): moved
///   aside to `<file>.damaged-<n>`, reported, and the store starts empty;
/// - unreadable (the file cannot be opened or read, or is not a regular file): reported and left
///   where it is; the store stays empty and never writes, so the file cannot be replaced.
class PrefsStore {
  public:
    static constexpr int kFormatVersion = 1;
    /// Far beyond any save the game writes (a few kilobytes); a larger file is not a save.
    static constexpr size_t kMaxFileSize = size_t{1} << 20;
    /// Waits between save attempts while saving fails: doubling from the first to the last.
    static constexpr double kFirstRetry = 1, kLastRetry = 60;

    enum class LoadStatus { Fresh, Loaded, Damaged, Unreadable };

    /// A key (or every key starting with `key` when `prefix`) and the values it may hold; a
    /// value read from the save outside [min, max] reads as `fallback` instead.
    struct Range {
        std::string key;
        bool prefix = false;
        int32_t min = 0, max = 0, fallback = 0;
    };

    /// What a save attempt has to tell the player: once when saving starts failing, once when
    /// it works again, nothing in between.
    struct SaveReport {
        enum class Kind { None, Failed, Recovered } kind = Kind::None;
        std::string text;
    };

    /// Uses `file` as the save file; an empty name keeps the store in memory only.
    explicit PrefsStore(std::string file = {});

    /// Reads the save file if there is one. Returns true for a fresh start or a good save;
    /// false when the file was damaged or unreadable (`loadStatus()` tells which and
    /// `lastProblem()` says why).
    bool load();
    LoadStatus loadStatus() const { return status_; }
    /// Replaces values outside their range by the range's fallback; the next save writes the
    /// corrected values. Returns one line per replaced value.
    std::vector<std::string> applyRanges(const std::vector<Range>& ranges);

    bool has(const std::string& key) const {
        if (readObserver_) readObserver_(key);
        return values_.count(key) != 0;
    }
    int32_t get(const std::string& key, int32_t fallback = 0) const;
    /// Called with the key of every `has` and `get` (a tool that learns which keys the game
    /// ever reads); empty: none.
    void observeReads(std::function<void(const std::string&)> observer) {
        readObserver_ = std::move(observer);
    }
    /// Called with the key of every `set`, and with an empty key for `eraseAll`; empty: none.
    void observeWrites(std::function<void(const std::string&)> observer) {
        writeObserver_ = std::move(observer);
    }
    void set(const std::string& key, int32_t value);
    /// Removes every key (the game's "start over").
    void eraseAll();
    bool dirty() const { return dirty_; }
    /// Writes the store if it changed since the last write. Returns false on a write error
    /// (`lastWriteError()` names the step, the path and the system's reason). A store whose
    /// file was unreadable never writes and answers false.
    bool flush();
    /// The engine's save at the end of a frame: `flush`, except that after a failure the next
    /// attempts wait kFirstRetry, then twice as long each time up to kLastRetry, seconds of
    /// `now`. Changes made meanwhile stay in memory and go out with the next attempt.
    SaveReport flushWithRetry(double now);
    /// True from a failed save until the next one that works.
    bool saveFailing() const { return failing_; }
    /// While saving fails: the `now` from which the next attempt is made.
    double nextAttempt() const { return nextAttempt_; }
    /// True when the file found at start-up could not be read: nothing will be written.
    bool readOnly() const { return status_ == LoadStatus::Unreadable; }

    const std::map<std::string, int32_t>& values() const { return values_; }
    const std::string& file() const { return file_; }
    const std::string& lastProblem() const { return problem_; }
    const std::string& lastWriteError() const { return writeError_; }

    static std::string serialize(const std::map<std::string, int32_t>& values);
    /// Parses a whole file's text; on failure returns false and the reason.
    static bool parse(const std::string& text, std::map<std::string, int32_t>& out,
                      std::string& problem);

  private:
    enum class Read { Missing, Text, Damaged, Unreadable };
    Read readFile(std::string& text);
    void moveAside();

    std::string file_;
    std::map<std::string, int32_t> values_;
    std::function<void(const std::string&)> readObserver_, writeObserver_;
    bool dirty_ = false;
    LoadStatus status_ = LoadStatus::Fresh;
    std::string problem_;
    std::string writeError_;
    bool failing_ = false;
    double retryWait_ = 0;
    double nextAttempt_ = 0;
};

}  // namespace rt
