#pragma once

#include <string>

#include "runtime/Json.h"

namespace rt {
class Engine;
}

namespace game {

/// The game's outward links, read from the "links" section of config/settings.json. Store
/// links come in an Android and an iOS form ("storeAndroid", "storeIos"); the platform chooses.
/// A link that is missing or not a plain https:// address reads as empty, with one message in
/// the log naming the setting, and `Open` never opens an empty link. The helpers work in the
/// run the app binds (`Bind`); without one nothing opens and the platform reads as Android.
class URL {
  public:
    static void Bind(rt::Engine* engine);

    static std::string GetStoreURL();
    static std::string OtherAppURL();
    static std::string CrossPromotionURL();
    static std::string PrivacyPolicyURL();
    static std::string GetTwitterURL();
    /// The store page of the maker's further game `number` (1–12).
    static std::string GameURL(int number);
    /// The short link handed to the share sheet.
    static std::string ShareURL();

    /// The setting `key` of `links`; empty when it is missing or malformed.
    static std::string Link(const rt::Json& links, const std::string& key);
    /// `base` + "Ios" when the platform is iOS, else `base` + "Android".
    static std::string PlatformKey(const std::string& base);
    /// True for an https:// address with a host and no spaces or control characters.
    static bool IsLink(const std::string& text);
    /// Opens a link through the platform; false (nothing opened) for an empty one.
    static bool Open(const std::string& link);

    static void resetStatics();
};

}  // namespace game
