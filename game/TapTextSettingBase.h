#pragma once

#include <string>

namespace game {

/// One tap-text record.
struct TapTextSettingBase {
    std::string id;
    int roomNumber = 0;
    std::string text;
    std::string iconImage;
    std::string se;
    bool continuation = false;
};

}  // namespace game
