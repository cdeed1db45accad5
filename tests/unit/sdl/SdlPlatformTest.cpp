// The desktop's platform services: language, links, screen.
#include "runtime/backend/sdl/SdlPlatform.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "runtime/backend/sdl/SdlContext.h"
#include "runtime/backend/sdl/SdlPaths.h"
#include "runtime/backend/sdl/SdlRenderBackend.h"
#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::sdl::test {
namespace {

using rt::test::TempDir;

// Checks how the desktop platform object answers the engine's questions about language, links and
// screen, and where the game's data folder lies. The language mapping runs as one parameterised
// test per locale, while the rest builds a platform over no backend, an offscreen one or a window
// and compares the answers. Some tests change process-wide state, an SDL hint or an environment
// variable, and put it back before they end.
struct LocaleCase {
    const char* locale;
    const char* language;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LocaleCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << '"' << c.locale << '"';
}

class LanguageName : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageName, MapsLocaleToRuntimeName) {
    EXPECT_EQ(SdlPlatform::languageName(GetParam().locale), GetParam().language)
        << GetParam().locale;
}

// Case, separator and encoding suffix make no difference, and the region or script counts only for
// Chinese. The language code must match as a whole: "jav" is not "ja" and falls back to English,
// as do unlisted languages and the empty locale.
INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageName,
    ::testing::Values(
        LocaleCase{"ja", "Japanese"}, LocaleCase{"ja_JP.UTF-8", "Japanese"},
        LocaleCase{"JA-jp", "Japanese"}, LocaleCase{"en_GB", "English"},
        LocaleCase{"fr_CA", "French"}, LocaleCase{"de", "German"},
        LocaleCase{"ko_KR.eucKR", "Korean"}, LocaleCase{"es_MX", "Spanish"},
        LocaleCase{"it", "Italian"}, LocaleCase{"pt_BR", "Portuguese"},
        LocaleCase{"ru_RU.KOI8-R", "Russian"}, LocaleCase{"zh", "Chinese"},
        LocaleCase{"zh_CN", "ChineseSimplified"}, LocaleCase{"zh-Hans", "ChineseSimplified"},
        LocaleCase{"zh_TW", "ChineseTraditional"}, LocaleCase{"zh-Hant-HK", "ChineseTraditional"},
        LocaleCase{"nl_NL", "English"}, LocaleCase{"", "English"}, LocaleCase{"jav", "English"}),
    // The locale as the name, in the characters a test name may hold ("ja_JP.UTF-8" → ja_JP_UTF_8).
    [](const auto& info) {
        // A test name may not be empty, so the empty locale gets a word of its own. Names must
        // also be unique: adding "zh-CN" beside "zh_CN" would clash, since both become zh_CN.
        std::string name = *info.param.locale ? info.param.locale : "Empty";
        for (char& c : name) {
            // The cast matters because isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

// The first locale in the list decides. The same object answers differently once the hint changes,
// so the language may not be cached at construction.
TEST(SdlPlatform, LanguageComesFromSdlsPreferredLocales) {
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "de_AT,ja_JP");
    const SdlPlatform platform(nullptr);
    EXPECT_EQ(platform.language(), "German");
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "ja");
    EXPECT_EQ(platform.language(), "Japanese");
    SDL_ResetHint(SDL_HINT_PREFERRED_LOCALES);
}

TEST(SdlPlatform, OpensOnlyWebLinks) {
    std::vector<std::string> opened;
    // Stands in for the real opener, so no browser starts and each URL let through is recorded.
    SdlPlatform platform(nullptr, [&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const char* bad :
         {"file:///etc/passwd", "; rm -rf ~", "$(reboot)", "javascript:alert(1)", "https://",
          "ftp://example.com/x", "https://example.com/a b", "https://example.com/\n; rm -rf ~",
          " https://example.com", "mailto:someone@example.com", ""}) {
        // The action and the predicate are both tried, so they cannot drift apart unnoticed.
        platform.openUrl(bad);
        EXPECT_FALSE(SdlPlatform::isOpenableUrl(bad)) << bad;
    }
    EXPECT_TRUE(opened.empty());
    platform.openUrl("https://example.com/app?id=1&ref=title");
    platform.openUrl("HTTP://example.com");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/app?id=1&ref=title",
                                                "HTTP://example.com"}));
}

// With no backend or an offscreen one, the screen is the 1080 x 1920 canvas; with a window it is
// the window's own size, and the safe area covers all of it.
TEST(SdlPlatform, ScreenIsTheWindowOrTheCanvas) {
    SdlContext ctx(true, false);
    ASSERT_TRUE(ctx.ok()) << ctx.error();
    EXPECT_EQ(SdlPlatform(nullptr).screenSize(), (Vec2{1080, 1920}));

    std::string error;
    auto offscreen = SdlRenderBackend::createOffscreen(error);
    ASSERT_TRUE(offscreen) << error;
    EXPECT_EQ(SdlPlatform(offscreen.get()).screenSize(), (Vec2{1080, 1920}));

    auto window = SdlRenderBackend::createWindowed("test", 540, 960, error);
    ASSERT_TRUE(window) << error;
    const SdlPlatform platform(window.get());
    EXPECT_EQ(platform.screenSize(), (Vec2{540, 960}));
    const Rect safe = platform.safeArea();
    EXPECT_EQ(safe.x, 0);
    EXPECT_EQ(safe.y, 0);
    EXPECT_EQ(safe.w, 540);
    EXPECT_EQ(safe.h, 960);
    EXPECT_EQ(platform.platformName(), "Desktop");
    EXPECT_EQ(platform.reachability(), services::Platform::Reachability::Wifi);
}

TEST(SdlPaths, PrefPathIsTheGamesFolderWithoutTrailingSlash) {
    TempDir home;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the string getenv returned. Whether the variable was
    // set is judged by the pointer, so a set but empty value is restored as empty, not removed.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    const std::string path = prefPath();
    if (old) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(path, home.path() + "/MidnightWard/MidnightWard");
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
}  // namespace rt::sdl::test
