#pragma once

#include <string>

#include "runtime/Component.h"

namespace game {

/// Answers a tap on its object with one line of the tap-text table. For the things in a view
/// that look as if they could be tapped but take no part in a puzzle (a clock, a poster), so
/// that they say something instead of seeming broken. The tap is registered through
/// `ClickEvent`, so the same guards hold as for a view's own tap targets.
class TapTextOnClick : public rt::Component {
  public:
    /// The tap-text id shown.
    std::string id;

    void start() override;
};

}  // namespace game
