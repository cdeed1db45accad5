/*
 * Builds the list of store keys and their permitted values on the first call and returns that same
 * list by reference afterwards.
 */
#include "core/SaveRanges.h"

#include <cstdint>
#include <limits>
#include <string>

namespace game {

const std::vector<rt::PrefsStore::Range>& SaveRanges() {
    static const std::vector<rt::PrefsStore::Range> ranges = [] {
        constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
        std::vector<rt::PrefsStore::Range> r;
        // Exact keys: a prefix "Item" would also catch "ItemCount" and "ItemMax".
        for (int slot = 1; slot <= 6; ++slot)
            r.push_back({"Item" + std::to_string(slot), false, 0, 30, 0});
        r.push_back({"ItemCount", false, 0, 6, 0});
        // With the largest int32 as upper limit, in effect just negative values fall out of range.
        r.push_back({"PlayCount", false, 0, kMax, 0});
        r.push_back({"showHintCount", false, 0, kMax, 0});
        return r;
    }();
    return ranges;
}

}  // namespace game
