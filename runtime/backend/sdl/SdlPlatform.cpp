/*
 * Turns what the desktop reports into the values the game asks for: a language name, a vetted link
 * and a screen size. A locale from SDL, or failing that from the environment, is reduced to a
 * language code and looked up in a fixed table. A link has to pass isOpenableUrl before it reaches
 * opener_. Sizes come from the render backend when there is one, and safeArea is built on
 * screenSize.
 */
#include "runtime/backend/sdl/SdlPlatform.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <iostream>

#include "runtime/backend/sdl/Letterbox.h"
#include "runtime/backend/sdl/SdlCheck.h"
#include "runtime/backend/sdl/SdlPtrs.h"
#include "runtime/backend/sdl/SdlRenderBackend.h"

namespace rt::sdl {

namespace {

std::string lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, and a plain char above 0x7F
    // may be negative, hence the cast first.
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

bool startsWith(const std::string& s, const char* prefix) {
    // rfind with position 0 can match only at the start, so a long string is not scanned.
    return s.rfind(prefix, 0) == 0;
}

/// The text with control characters shown as '?', safe to print on a terminal.
std::string printable(std::string s) {
    // Bytes above 0x7F are kept, so UTF-8 text in a logged address stays readable.
    for (char& ch : s) {
        const auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 || u == 0x7F) ch = '?';
    }
    return s;
}

}  // namespace

SdlPlatform::SdlPlatform(const SdlRenderBackend* render, Opener opener)
    : render_(render), opener_(std::move(opener)) {
    // The member is tested, not the parameter, which has been moved from by now.
    if (!opener_) {
        opener_ = [](const std::string& url) { return MW_SDL_CHECK(SDL_OpenURL(url.c_str())); };
    }
}

std::string SdlPlatform::languageName(const std::string& locale) {
    // "ja_JP.UTF-8@euro" -> language "ja", rest "jp"; "zh-Hant-TW" -> "zh", "hant-tw".
    std::string l = lower(locale.substr(0, locale.find_first_of(".@")));
    const std::size_t cut = l.find_first_of("_-");
    const std::string lang = l.substr(0, cut);
    const std::string rest = cut == std::string::npos ? "" : l.substr(cut + 1);

    // A script or region picks the Chinese variant: "zh_HK" gives rest "hk" and
    // ChineseTraditional, while a bare "zh" stays "Chinese".
    if (lang == "zh") {
        if (startsWith(rest, "hant") || rest == "tw" || rest == "hk" || rest == "mo")
            return "ChineseTraditional";
        if (startsWith(rest, "hans") || rest == "cn" || rest == "sg") return "ChineseSimplified";
        return "Chinese";
    }
    static const struct {
        const char* code;
        const char* name;
    } kNames[] = {{"ja", "Japanese"}, {"en", "English"},    {"fr", "French"},
                  {"de", "German"},   {"ko", "Korean"},     {"es", "Spanish"},
                  {"it", "Italian"},  {"pt", "Portuguese"}, {"ru", "Russian"}};
    for (const auto& n : kNames) {
        if (lang == n.code) return n.name;
    }
    return "English";
}

std::string SdlPlatform::language() const {
    SdlMemoryPtr<SDL_Locale> locales(SDL_GetPreferredLocales());
    // SDL ends the list with an entry whose language is null, so a null first entry means an empty
    // list. Only the first, most preferred locale is used.
    if (locales && locales.get()[0].language) {
        std::string code = locales.get()[0].language;
        if (locales.get()[0].country) code += std::string("_") + locales.get()[0].country;
        return languageName(code);
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value && std::string(value) != "C" && std::string(value) != "POSIX")
            return languageName(value);
    }
    return "English";
}

bool SdlPlatform::isOpenableUrl(const std::string& url) {
    const std::string l = lower(url);
    // The scheme's length doubles as the verdict: 0 means neither prefix matched, and an address
    // exactly that long has nothing after the slashes.
    const std::size_t scheme = startsWith(l, "https://") ? 8 : startsWith(l, "http://") ? 7 : 0;
    if (scheme == 0 || url.size() == scheme) return false;
    for (unsigned char ch : url) {
        if (ch <= 0x20 || ch == 0x7F) return false;
    }
    return true;
}

void SdlPlatform::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        std::cerr << "sdl: refused to open \"" << printable(url)
                  << "\": only http:// and https:// links are opened\n";
        return;
    }
    opener_(url);
}

Vec2 SdlPlatform::screenSize() const {
    if (render_) return render_->outputSize();
    return {static_cast<float>(Letterbox::kDesignW), static_cast<float>(Letterbox::kDesignH)};
}

Rect SdlPlatform::safeArea() const {
    const Vec2 s = screenSize();
    return {0, 0, s.x, s.y};
}

}  // namespace rt::sdl
