/*
 * Sets up and takes down the game for the prover. The constructor wires scripted services into a
 * headless engine and registers the game's types before anything is loaded; Boot then steps frames
 * until the game scene is up. The game keeps static state, so it is reset on both ends of a
 * harness's life.
 */
#include "tools/prove/ProveHarness.h"

#include "app/GameTypes.h"
#include "data/Settings.h"
#include "scenes/BootManager.h"

namespace game::prove {

ProveHarness::ProveHarness(const std::string& assetsDir) {
    ResetGameStatics();
    rt::services::Services services{&platform_, &ads_, &push_, &analytics_, &share_};
    // An empty save file keeps the store in memory: the prover rewrites it at every move.
    engine_ = std::make_unique<rt::Engine>(rt::EngineConfig{assetsDir, "", true}, audio_, nullptr,
                                           services);
    engine_->log().echoLevel = rt::Log::Silent;
    RegisterGameTypes(engine_->types());
    BindGameStatics(*engine_);
    engine_->addFrameHook([this](float dt) { ads_.update(dt); });
    Settings::Get().Load(engine_->resources());
    engine_->loadStore();
}

ProveHarness::~ProveHarness() {
    // The engine goes before the statics are reset, so nothing in it outlives what BindGameStatics
    // tied to it.
    engine_.reset();
    ResetGameStatics();
}

bool ProveHarness::Boot() {
    BootManager::firstScene = "GameScene";
    engine_->loadSceneNow("BootScene");
    // The scene change takes frames to happen, so up to ten are stepped before Boot gives up.
    for (int i = 0; i < 10 && engine_->sceneName() != "GameScene"; ++i) Step();
    return engine_->sceneName() == "GameScene";
}

}  // namespace game::prove
