#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/Behaviour.h"
#include "runtime/PointerHandler.h"

namespace rt {

/// UI button: runs its click listeners on a click. A listener may also be bound by name in a
/// template ("GameManager.OnClickLeftButton"), resolved when the button first starts.
class Button : public Behaviour, public PointerHandler {
  public:
    bool interactable = true;
    std::string onClickOperation;

    void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void removeAllListeners() { listeners_.clear(); }
    unsigned roles() const override { return kButton; }
    void start() override;
    void onPointerClick(const PointerEvent&) override;
    /// Runs the listeners as a click would (driver and tests).
    void click();

  private:
    void bindOperation();
    std::vector<std::function<void()>> listeners_;
    bool bound_ = false;
};

}  // namespace rt
