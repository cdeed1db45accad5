#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace rt::services {

/// Usage statistics: named custom events with optional values.
class Analytics {
  public:
    using Params = std::map<std::string, std::string>;
    virtual ~Analytics() = default;
    virtual void logEvent(const std::string& name, const Params& params = {}) = 0;
};

/// Appends one JSON line per event to a file in the player's data folder. The file never
/// grows past `limit` bytes: a line that would take it over first moves it to `<file>.1`
/// (replacing the older one), so at most the last two files' worth of events are kept.
class HouseAnalytics : public Analytics {
  public:
    static constexpr uintmax_t kLimit = 1u << 20;
    explicit HouseAnalytics(std::string file, uintmax_t limit = kLimit)
        : file_(std::move(file)), limit_(limit) {}
    void logEvent(const std::string& name, const Params& params = {}) override;

  private:
    std::string file_;
    uintmax_t limit_;
};

/// Keeps events in memory for tests.
class ScriptedAnalytics : public Analytics {
  public:
    struct Event {
        std::string name;
        Params params;
    };
    void logEvent(const std::string& name, const Params& params = {}) override {
        events.push_back({name, params});
    }
    std::vector<Event> events;
};

}  // namespace rt::services
