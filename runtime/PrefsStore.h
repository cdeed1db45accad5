#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace rt {

/// The persistent key-value store of 32-bit integers. Reads come from memory; `flush` (run by
/// the engine at the end of every frame in which something changed) writes the whole store
/// atomically: a temporary file is written and synced, then renamed over the save file.
///
/// File format (UTF-8 text): a header line "MWSAVE <version>", one "key<TAB>value" line per
/// entry (keys escaped: \\ \t \n), and a last line "#end <count> <crc32 hex>" over everything
/// before it. A file that fails to parse or check is moved aside and reported, never
/// overwritten.
class PrefsStore {
  public:
    static constexpr int kFormatVersion = 1;

    /// Uses `file` as the save file; an empty name keeps the store in memory only.
    explicit PrefsStore(std::string file = {});

    /// Reads the save file if there is one. Returns false when it was damaged (it is then
    /// renamed to `<file>.damaged-<n>` and `lastProblem()` says why; the store starts empty).
    bool load();
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    int32_t get(const std::string& key, int32_t fallback = 0) const;
    void set(const std::string& key, int32_t value);
    /// Removes every key (the game's "start over").
    void eraseAll();
    bool dirty() const { return dirty_; }
    /// Writes the store if it changed since the last write. Returns false on a write error.
    bool flush();
    const std::map<std::string, int32_t>& values() const { return values_; }
    const std::string& file() const { return file_; }
    const std::string& lastProblem() const { return problem_; }

    static std::string serialize(const std::map<std::string, int32_t>& values);
    /// Parses a whole file's text; on failure returns false and the reason.
    static bool parse(const std::string& text, std::map<std::string, int32_t>& out,
                      std::string& problem);

  private:
    std::string file_;
    std::map<std::string, int32_t> values_;
    bool dirty_ = false;
    std::string problem_;
};

}  // namespace rt
