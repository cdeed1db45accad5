// The header check that runs before a picture is handed to the decoder.
#include "runtime/PngHeader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::test {
namespace {

using ::testing::HasSubstr;

// Writes crafted headers to a file one by one and checks whether each is accepted or refused with
// a fitting message. An accepted file also has to report its width and height.
TEST(PngHeader, OnlyAPngOfBoundedSizeGetsThrough) {
    const std::string good = pngHeader(300, 200);
    std::string badDepth = good;
    // The signature (8 bytes), chunk length (4), chunk type (4), width (4) and height (4) come
    // first, so the bit depth is at offset 24. Colour type, compression and filter follow, which
    // puts interlacing at 28.
    badDepth[24] = 7;  // 7 bits per sample is no PNG form
    std::string interlaced = good;
    interlaced[28] = 1;
    // ChunkNotIhdr swaps only bytes 12 to 15, the chunk type. Truncated keeps a valid signature
    // but is too short, and gets the same message as a missing one.
    const struct {
        const char* name;
        std::string bytes;
        const char* problem;  // nullptr: accepted
    } cases[] = {
        {"Sound", good, nullptr},
        {"Interlaced", interlaced, nullptr},
        {"LargestSide", pngHeader(8192, 1), nullptr},
        {"HugeClaim", pngHeader(100000, 100000), "claims 100000 x 100000 pixels"},
        {"WidestSideTooWide", pngHeader(8193, 1), "claims 8193 x 1"},
        {"ZeroHeight", pngHeader(10, 0), "claims 10 x 0"},
        {"Truncated", good.substr(0, 20), "no PNG signature"},
        {"Empty", "", "no PNG signature"},
        {"NotAPng", "GIF89a" + std::string(40, '\0'), "no PNG signature"},
        {"ChunkNotIhdr", good.substr(0, 12) + "IDAT" + good.substr(16), "no IHDR chunk"},
        {"UnknownDepth", badDepth, "unknown form"},
    };
    TempDir dir;
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        dir.write("page.png", k.bytes);
        // Starting at -1 makes the checks for positive sizes prove that the call filled them in.
        int w = -1, h = -1;
        const auto problem = PngHeader::check(dir.file("page.png"), 8192, w, h);
        if (!k.problem) {
            EXPECT_EQ(problem, std::nullopt);
            EXPECT_GT(w, 0);
            EXPECT_GT(h, 0);
        } else {
            ASSERT_TRUE(problem.has_value());
            EXPECT_THAT(*problem, HasSubstr(dir.file("page.png")));
            EXPECT_THAT(*problem, HasSubstr(k.problem));
        }
    }
}

}  // namespace
}  // namespace rt::test
