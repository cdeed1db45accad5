/*
 * Covers the handling of outgoing links in three steps: deciding whether a text is an acceptable
 * address, reading a named link from the settings, and opening it through the platform. A rejected
 * or absent setting becomes an empty string, and opening an empty string does nothing, so a bad
 * entry only switches its own link off. The last test reads the real settings for each platform
 * and expects no complaint.
 */
#include <gtest/gtest.h>

#include "scenes/URL.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

TEST(URL, LinksAreOnlyPlainHttpsAddresses) {
    struct Case {
        const char* text;
        bool ok;
    };
    for (auto c : {Case{"https://example.com/a?b=c", true},
                   {"https://x", true},
                   {"http://example.com", false},
                   {"https://", false},
                   {"https:///etc/passwd", false},
                   {"file:///etc/passwd", false},
                   {"javascript:alert(1)", false},
                   {"https://a b", false},
                   {"https://a\nb", false},
                   {"https://a\x7f", false},
                   {"", false},
                   {" https://example.com", false}}) {
        EXPECT_EQ(URL::IsLink(c.text), c.ok) << c.text;
    }
}

TEST(URL, BadSettingsReadAsNoLinkWithOneMessageEach) {
    test::GameHarness h;
    const rt::Json links = {{"good", "https://example.com/ok"},
                            {"number", 42},
                            {"plain", "http://example.com"},
                            {"shell", "https://a; rm -rf ~"},
                            {"object", {{"url", "https://example.com"}}}};
    EXPECT_EQ(URL::Link(links, "good"), "https://example.com/ok");
    struct Bad {
        const char* key;
        const char* why;
    };
    for (auto b : {Bad{"number", "is not an https:// link"},
                   {"plain", "is not an https:// link"},
                   {"shell", "is not an https:// link"},
                   {"object", "is not an https:// link"},
                   {"missing", "is missing"}}) {
        EXPECT_EQ(URL::Link(links, b.key), "") << b.key;
        // Asking again gives the same empty result but must not log again: the count below stays
        // at 1 after two calls. The key is part of the message, so each bad entry has its own.
        EXPECT_EQ(URL::Link(links, b.key), "") << "asked twice";
        const std::string message =
            std::string("config/settings.json: links.") + b.key + " " + b.why + "; the link is off";
        EXPECT_EQ(h.LogCount(message), 1) << message;
    }
    // An array has no named entries, so the lookup must answer with an empty link instead of
    // failing on the wrong JSON type.
    EXPECT_EQ(URL::Link(rt::Json::array(), "good"), "") << "a links section that is no table";
}

TEST(URL, EmptyLinkOpensNothing) {
    test::GameHarness h;
    EXPECT_FALSE(URL::Open(""));
    EXPECT_TRUE(h.platform.lastUrl.empty());
    EXPECT_TRUE(URL::Open("https://example.com/x"));
    EXPECT_EQ(h.platform.lastUrl, "https://example.com/x");
}

// Only the key differs by platform: "store" becomes "storeIos" on iOS and "storeAndroid" on the
// other three. The privacy address is compared in full and stays the same on all four.
TEST(URL, StoreLinksFollowThePlatformAndTheOthersDoNot) {
    struct Case {
        const char* platform;
        const char* suffix;
    };
    for (auto c : {Case{"Android", "Android"},
                   {"iOS", "Ios"},
                   {"Editor", "Android"},
                   {"Desktop", "Android"}}) {
        test::GameHarness h;
        h.platform.platform = c.platform;
        EXPECT_EQ(URL::PlatformKey("store"), std::string("store") + c.suffix) << c.platform;
        EXPECT_FALSE(URL::GetStoreURL().empty());
        EXPECT_FALSE(URL::OtherAppURL().empty());
        EXPECT_FALSE(URL::CrossPromotionURL().empty());
        EXPECT_FALSE(URL::ShareURL().empty());
        EXPECT_EQ(URL::PrivacyPolicyURL(), "https://example.com/midnight-ward/privacy");
        EXPECT_FALSE(URL::GetTwitterURL().empty());
        // Game numbers start at 1 and end at 12; 0 and 13 are the nearest values outside and must
        // give an empty link.
        for (int n = 1; n <= 12; ++n) EXPECT_FALSE(URL::GameURL(n).empty()) << n;
        EXPECT_TRUE(URL::GameURL(0).empty());
        EXPECT_TRUE(URL::GameURL(13).empty());
        EXPECT_EQ(h.LogCount("config/settings.json: links."), 0)
            << "the shipped settings are whole";
    }
}

}  // namespace
}  // namespace game
