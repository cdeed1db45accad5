// When the prover judges the machine short of memory: swap counted, lines without a unit.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tools/prove/MemoryShort.h"

namespace game::prove {
namespace {

// Lays the figures out as /proc/meminfo does, with the lines that carry no kB unit after the ones
// that matter. MemFree stays at 1000 kB, so a reader that took it for MemAvailable would fail the
// "plenty" row.
std::string Meminfo(long total, long available, long swapTotal, long swapFree) {
    return "MemTotal:       " + std::to_string(total) + " kB\n" + "MemFree:        1000 kB\n" +
           "MemAvailable:   " + std::to_string(available) + " kB\n" +
           "SwapTotal:      " + std::to_string(swapTotal) + " kB\n" +
           "SwapFree:       " + std::to_string(swapFree) + " kB\n" + "HugePages_Total:       0\n" +
           "HugePages_Free:        0\n" + "Hugepagesize:    2048 kB\n";
}

TEST(MemoryShort, UnderATenthOfMemoryAndSwapLeft) {
    struct Case {
        const char* what;
        std::string meminfo;
        bool shortOf;
    };
    // The third and fourth rows differ in free swap alone. With 29000000 kB of it, 31000000 of
    // 54000000 kB is left, about 57%; with 3000000 kB, 5000000 of 54000000 is left, about 9%,
    // which is under a tenth.
    const Case cases[] = {
        {"plenty", Meminfo(24000000, 20000000, 0, 0), false},
        {"under a tenth, no swap", Meminfo(24000000, 2000000, 0, 0), true},
        {"under a tenth of memory, swap free", Meminfo(24000000, 2000000, 30000000, 29000000),
         false},
        {"memory and swap both nearly used", Meminfo(24000000, 2000000, 30000000, 3000000), true},
        // The lines after one without a unit are still read.
        {"the figures after unit-less lines",
         "HugePages_Total:       0\nMemTotal: 24000000 kB\nMemAvailable: 1000 kB\n", true},
        {"no available figure", "MemTotal: 24000000 kB\n", false},
        {"nothing", "", false},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.meminfo);
        // EXPECT lets the remaining rows run after a mismatch.
        EXPECT_EQ(MemoryShort(in), c.shortOf) << c.what;
    }
}

}  // namespace
}  // namespace game::prove
