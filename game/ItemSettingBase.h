/*
 * Carries one item's data by value; the defaults stand for no item.
 */
#pragma once

#include <string>

namespace game {

/// One item record.
struct ItemSettingBase {
    int itemNumber = 0;
    std::string itemName;
    std::string itemText;
    std::string itemImage;
    std::string itemGetImage;
    std::string face;
    bool isSynthesis = false;
    // The partner to select before tapping this item's picture; -1 for none.
    int synthesisNumber = -1;
    int completionNumber = -1;
};

}  // namespace game
