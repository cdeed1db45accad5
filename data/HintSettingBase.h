#pragma once

#include <string>

namespace game {

/// One record of the hint table: the free first hint, the second hint and the answer.
class HintSettingBase {
  public:
    std::string hintFirst;
    std::string hintSecond;
    std::string answer;
};

}  // namespace game
