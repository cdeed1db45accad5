// Whether the machine is running short of memory, read from /proc/meminfo's lines.
#pragma once

#include <istream>

namespace game::prove {

/// True when less than a tenth of the machine's memory, swap counted, is still available.
/// Swap counts: on a machine with a swap file the search's cold tables can move out to it.
/// False when `meminfo` does not say (no total, or no available figure).
bool MemoryShort(std::istream& meminfo);

}  // namespace game::prove
