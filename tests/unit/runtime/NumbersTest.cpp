// The one rule for numbers read back from saves, tables, scripts and the command line.
#include "runtime/Numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace rt::test {
namespace {

// Every text the writer (std::to_string) could produce is read back, and nothing else.
TEST(Numbers, IntegersAreReadInTheWritersFormOnly) {
    // A want of nullopt means the text must be refused, which keeps a refusal distinct from a
    // valid 0.
    struct Case {
        const char* text;
        std::optional<int64_t> want;
    };
    // 2147483648 is one past int32 and must still be read here, since only parseInt32 narrows the
    // range. "05" and "-0" have an obvious value but are refused, because to_string would print 5
    // and 0.
    const Case cases[] = {
        {"0", 0},
        {"5", 5},
        {"-5", -5},
        {"2147483648", 2147483648LL},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},  // past int64
        {"", std::nullopt},
        {"-", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"+5", std::nullopt},
        {"05", std::nullopt},
        {"-0", std::nullopt},
        {"-05", std::nullopt},
        {"5x", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"5.0", std::nullopt},
        {"\t5", std::nullopt},
        {"--5", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseInteger(c.text), c.want) << '"' << c.text << '"';
        if (c.want) {
            // Guards the table itself: an accepted text must be exactly what to_string prints for
            // its value, so reading and writing again changes nothing.
            EXPECT_EQ(std::to_string(*c.want), c.text) << "the writer's own form";
        }
    }
}

TEST(Numbers, RangesAreInclusiveAndInt32HoldsTheStoresValues) {
    EXPECT_EQ(parseInteger("10", 0, 10), 10);
    EXPECT_EQ(parseInteger("0", 0, 10), 0);
    EXPECT_EQ(parseInteger("11", 0, 10), std::nullopt);
    EXPECT_EQ(parseInteger("-1", 0, 10), std::nullopt);
    // Both ends of int32 are accepted and one step beyond is refused; the value is neither wrapped
    // nor clamped.
    EXPECT_EQ(parseInt32("2147483647"), INT32_MAX);
    EXPECT_EQ(parseInt32("-2147483648"), INT32_MIN);
    EXPECT_EQ(parseInt32("2147483648"), std::nullopt);
    EXPECT_EQ(parseInt32("99999999999"), std::nullopt);
    EXPECT_EQ(parseInt32("-2147483649"), std::nullopt);
}

TEST(Numbers, DecimalsArePlainFiniteAndInRange) {
    struct Case {
        const char* text;
        std::optional<double> want;
    };
    // 1e300 is a finite double refused only by the range of one million passed below, while 1e400
    // does not fit a double at all. An exponent may have a minus sign but no plus, and a point
    // needs digits on both sides.
    const Case cases[] = {
        {"0", 0.0},
        {"1.5", 1.5},
        {"-2.25", -2.25},
        {"3e2", 300.0},
        {"5E-1", 0.5},
        {"1e300", std::nullopt},
        {"1e400", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1.", std::nullopt},
        {".5", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1e", std::nullopt},
        {"1e+3", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDecimal(c.text, -1e6, 1e6), c.want) << '"' << c.text << '"';
}

TEST(Numbers, CountersStopAtTheEndsOfTheRange) {
    struct Case {
        int32_t a, b, want;
    };
    // Only a sum outside int32 is clamped: INT32_MAX + 1 stays at INT32_MAX, while INT32_MIN +
    // INT32_MAX is an ordinary -1. Overflowing a signed int would be undefined behaviour in C++.
    const Case cases[] = {
        {1, 1, 2},
        {INT32_MAX, 1, INT32_MAX},
        {INT32_MAX - 1, 1, INT32_MAX},
        {INT32_MIN, -1, INT32_MIN},
        {INT32_MAX, INT32_MAX, INT32_MAX},
        {INT32_MIN, INT32_MAX, -1},
        {0, -1, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(saturatingAdd(c.a, c.b), c.want) << c.a << " + " << c.b;
}

}  // namespace
}  // namespace rt::test
