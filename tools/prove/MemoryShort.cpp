/*
 * Picks four figures out of the meminfo text and compares what is still free with a tenth of the
 * whole, swap included in both.
 */
#include "MemoryShort.h"

#include <sstream>
#include <string>

namespace game::prove {

bool MemoryShort(std::istream& meminfo) {
    // Zero is a real value for the available figure, so -1 marks it as not found.
    long total = 0, available = -1, swapTotal = 0, swapFree = 0;
    // Line by line: a few lines have no unit.
    for (std::string line; std::getline(meminfo, line);) {
        std::istringstream fields(line);
        std::string name;
        long value = 0;
        if (!(fields >> name >> value)) continue;
        if (name == "MemTotal:") total = value;
        if (name == "MemAvailable:") available = value;
        if (name == "SwapTotal:") swapTotal = value;
        if (name == "SwapFree:") swapFree = value;
    }
    if (total <= 0 || available < 0) return false;
    // With 16000000 kB of memory and 4000000 kB of swap the limit is 2000000 kB: 1500000 available
    // plus 400000 free swap is short.
    return available + swapFree < (total + swapTotal) / 10;
}

}  // namespace game::prove
