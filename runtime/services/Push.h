#pragma once

#include <functional>
#include <string>

namespace rt::services {

/// Push notifications. The house implementation only remembers its set-up (no push service
/// exists on desktop); the game calls it the way it would call a mobile push library.
class Push {
  public:
    virtual ~Push() = default;
    virtual void start(const std::string& appId,
                       std::function<void(const std::string&)> onOpened) = 0;
    /// Notifications that arrive while the game is in front show as system notifications.
    virtual void setShowInForeground(bool show) = 0;
    virtual bool started() const = 0;
};

class HousePush : public Push {
  public:
    void start(const std::string& appId,
               std::function<void(const std::string&)> onOpened) override {
        appId_ = appId;
        onOpened_ = std::move(onOpened);
        started_ = true;
    }
    void setShowInForeground(bool show) override { foreground_ = show; }
    bool started() const override { return started_; }
    const std::string& appId() const { return appId_; }

  private:
    std::string appId_;
    std::function<void(const std::string&)> onOpened_;
    bool started_ = false;
    bool foreground_ = false;
};

}  // namespace rt::services
