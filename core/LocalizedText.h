#pragma once

#include <string>

#include "runtime/Component.h"

namespace game {

/// Sets its object's label from the UI text table in the device language whenever the object
/// becomes active, so that templates carry text ids instead of one language.
class LocalizedText : public rt::Component {
  public:
    std::string id;
    void onEnable() override;
};

}  // namespace game
