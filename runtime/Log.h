#pragma once

#include <deque>
#include <string>

namespace rt {

/// The debug log. Keeps the latest messages in memory (tests and the driver read them) and
/// echoes them to standard error at or above `echoLevel`.
class Log {
  public:
    enum Level { Debug = 0, Warning = 1, Error = 2, Silent = 3 };
    struct Entry {
        Level level;
        std::string text;
    };

    void debug(const std::string& text) { write(Debug, text); }
    void warn(const std::string& text) { write(Warning, text); }
    void error(const std::string& text) { write(Error, text); }
    void write(Level level, const std::string& text);

    const std::deque<Entry>& entries() const { return entries_; }
    bool contains(const std::string& text) const;
    /// Number of entries whose text equals `text`.
    int count(const std::string& text) const;
    void clear() { entries_.clear(); }
    Level echoLevel = Warning;

  private:
    std::deque<Entry> entries_;
};

}  // namespace rt
