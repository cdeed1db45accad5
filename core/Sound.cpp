/*
 * Gives each named sound its own player object under a persistent root and finds it again through
 * weak references, so the maps look players up without keeping them alive. Bind has to come before
 * Initialize, which makes the root; until then no player can be created. New music first fades out
 * the old, and a new effect replaces the running one of the same name. The sound switch changes
 * the listener's volume and leaves the players running.
 */
#include "core/Sound.h"

#include "core/Registration.h"
#include "core/SoundPlayer.h"
#include "core/UserData.h"
#include "runtime/Engine.h"

namespace game {

rt::Object* Sound::parent = nullptr;
Sound::PlayerMap Sound::BGM;
Sound::PlayerMap Sound::SE;
float Sound::masterVolume = 1.0f;
bool Sound::isInitialized = false;
bool Sound::_isEnable = true;
rt::Engine* Sound::engine_ = nullptr;

namespace {
constexpr float kStopFade = 0.5f;
constexpr float kChangeMusicFade = 0.2f;
}  // namespace

void Sound::Initialize() {
    if (isInitialized) return;
    rt::Engine* e = engine_;
    // Leaves isInitialized false, so a later call, once an engine is bound, can still do the
    // set-up.
    if (!e) return;
    rt::Object* root = e->createRoot("Sound");
    root->setPersistent(true);
    parent = root;
    BGM.clear();
    SE.clear();
    // A missing key means on; any stored value other than 1 means off.
    _isEnable = e->prefs().get("Sound_enable", 1) == 1;
    if (!_isEnable) e->audio().setListenerVolume(0);
    isInitialized = true;
}

SoundPlayer* Sound::Player(const PlayerMap& map, const std::string& name) {
    auto it = map.find(name);
    if (it == map.end()) return nullptr;
    auto o = it->second.lock();
    // An object waiting for destruction may still lock, but counts as gone here, so it isn't faded
    // or stopped again.
    if (!o || o->destroyPending()) return nullptr;
    return o->getComponent<SoundPlayer>();
}

SoundPlayer* Sound::CreatePlayer(const std::string& objectName, PlayerMap& map,
                                 const std::string& key) {
    if (!parent) return nullptr;
    auto obj = rt::Object::create(objectName);
    parent->addChild(obj);
    auto* player = obj->addComponent<SoundPlayer>();
    map[key] = obj;
    return player;
}

void Sound::PlayBGM(const std::string& fileName, float volume) {
    if (BGM.count(fileName)) return;  // already playing: no restart
    // This empties the map, so it must run before the new track's entry is added.
    StopBGM(kChangeMusicFade);
    rt::Engine* e = engine_;
    SoundPlayer* p = CreatePlayer("BGM_" + fileName, BGM, fileName);
    if (!p || !e) return;
    p->PlayFile("Sounds/BGM/" + fileName, volume, true);
}

void Sound::StopBGM(float fadeTime) {
    for (auto& [name, weak] : BGM) {
        if (SoundPlayer* p = Player(BGM, name)) p->FadeOut(fadeTime, true);
    }
    // Entries go at once while the fade runs on in the player, so a track still fading out can be
    // started again with a new player.
    BGM = PlayerMap();
}

void Sound::PlaySE(const std::string& fileName, float volume) {
    StopSE(fileName);  // an effect never overlaps itself
    rt::Engine* e = engine_;
    SoundPlayer* p = CreatePlayer("SE_" + fileName, SE, fileName);
    if (!p || !e) return;
    p->PlayFile("Sounds/SE/" + fileName, volume, false);
}

void Sound::StopSE(const std::string& fileName) {
    auto it = SE.find(fileName);
    if (it == SE.end()) return;
    // Without the audible flag FadeOut ignores the time and stops the effect at once.
    if (SoundPlayer* p = Player(SE, fileName)) p->FadeOut(kStopFade);
    SE.erase(fileName);
}

void Sound::StopAllSE() {
    for (auto& [name, weak] : SE) {
        if (SoundPlayer* p = Player(SE, name)) p->FadeOut(kStopFade);
    }
    SE = PlayerMap();
}

void Sound::StopAllSound() {
    StopBGM(kStopFade);
    StopAllSE();
}

void Sound::SetSoundEnable() {
    _isEnable = true;
    if (rt::Engine* e = engine_) {
        e->audio().setListenerVolume(1);
        e->log().debug("音出る");
    }
    // Initialize reads this key back at the next start.
    UserData::SetInt("Sound_enable", 1);
}

void Sound::SetSoundDisable() {
    _isEnable = false;
    if (rt::Engine* e = engine_) {
        e->audio().setListenerVolume(0);
        e->log().debug("音出ない");
    }
    UserData::SetInt("Sound_enable", 0);
}

void Sound::Bind(rt::Engine* engine) {
    engine_ = engine;
}

// Forgets the root and the engine as well, so Bind and Initialize are both needed before sounds
// play again.
void Sound::resetStatics() {
    engine_ = nullptr;
    parent = nullptr;
    BGM.clear();
    SE.clear();
    masterVolume = 1.0f;
    isInitialized = false;
    _isEnable = true;
}

}  // namespace game

MW_REGISTER_STATICS(game::Sound);
