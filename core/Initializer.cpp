/*
 * Performs the start-up work of a run once, guarded by isInitialized. The language is settled
 * first, then come the push service, the persistent objects and the sound manager, and at the end
 * the starter object destroys itself.
 */
#include "core/Initializer.h"

#include "core/Registration.h"
#include "core/Sound.h"
#include "data/Settings.h"
#include "runtime/Engine.h"

namespace game {

bool Initializer::isInitialized = false;
std::string Initializer::language;
std::string Initializer::languageOverride;

PlatformMode Initializer::platformMode(const rt::services::Platform* platform) {
    // Without a platform service the name is empty, matches no case and gives Auto.
    const std::string p = platform ? platform->platformName() : "";
    if (p == "Android") return PlatformMode::Android;
    if (p == "iOS") return PlatformMode::iOS;
    if (p == "Editor") return PlatformMode::Editor;
    return PlatformMode::Auto;
}

void Initializer::start() {
    if (isInitialized) return;
    rt::Engine* e = engine();
    e->clock().timeScale = 1;
    // The override wins over the device language: with "English" set, a Japanese device still gets
    // English texts. "Japanese" is the fallback when there is no platform service.
    language = !languageOverride.empty() ? languageOverride
               : e->services().platform  ? e->services().platform->language()
                                         : "Japanese";
    if (auto* push = e->services().push) {
        push->start(Settings::Get().pushAppId, [](const std::string&) {});
        push->setShowInForeground(true);
    }
    isInitialized = true;
    // The advertising objects live for the whole run, like the overlay.
    for (const char* path : {"Prefabs/Ad/AdController", "Prefabs/Ad/VideoScript"}) {
        // A template that yields nothing is skipped and start-up goes on.
        if (auto ads = e->templates().build(path)) {
            ads->setPersistent(true);
            e->addRoot(ads);
        }
    }
    if (auto overlay = e->templates().build("Prefabs/BlackOut")) {
        overlay->setName(overlay->name() + "(Clone)");
        overlay->setPersistent(true);
        e->addRoot(overlay);
    }
    Sound::Initialize();
    object().destroy();
}

void Initializer::resetStatics() {
    // Lowering the guard lets the next start() do the whole work again; a language override has to
    // be set anew after this.
    isInitialized = false;
    language.clear();
    languageOverride.clear();
}

}  // namespace game

MW_REGISTER_TYPE(game::Initializer,
                 [](rt::TypeRegistry& t) { t.add<game::Initializer>("Initializer"); });
