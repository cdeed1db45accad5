// The values each key of the store may hold, checked when a save is read back.
#pragma once

#include <vector>

#include "runtime/PrefsStore.h"

namespace game {

/// The keys of the store whose values have a range: the bag slots hold item numbers 0-30,
/// "ItemCount" 0-6, and the counters are never negative. A hand-edited or damaged value outside
/// its range reads as the key's default (0, as on a fresh store). Flags are not listed: any
/// value other than 1 already reads as cleared.
const std::vector<rt::PrefsStore::Range>& SaveRanges();

}  // namespace game
