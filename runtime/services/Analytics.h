#pragma once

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

/// Appends one JSON line per event to a file in the player's data folder.
class HouseAnalytics : public Analytics {
  public:
    explicit HouseAnalytics(std::string file) : file_(std::move(file)) {}
    void logEvent(const std::string& name, const Params& params = {}) override;

  private:
    std::string file_;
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
