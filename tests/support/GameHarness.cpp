/*
 * Builds a headless engine around scripted services and a save folder, then drives it frame by
 * frame for a test. The constructor resets the game's statics, registers types and loads settings
 * and store in that order; Boot steps until the wanted scene is current, and Tap queues pointer
 * input for the next frame. The engine is given the addresses of the harness's own service
 * members, so it must not outlive them.
 */
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/GameTypes.h"
#include "data/Settings.h"
#include "runtime/PointerSystem.h"
#include "scenes/BootManager.h"

namespace game::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mw-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so `pattern` holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

GameHarness::GameHarness(const std::string& saveDir, const std::string& language) {
    ResetGameStatics();
    if (saveDir.empty()) {
        temp_ = std::make_unique<TempDir>();
        saveDir_ = temp_->path();
    } else {
        saveDir_ = saveDir;
    }
    platform.lang = language;
    rt::services::Services services{&platform, &ads, &push, &analytics, &share};
    engine_ = std::make_unique<rt::Engine>(
        rt::EngineConfig{MW_TEST_ASSETS, saveDir_ + "/save.dat", true}, audio, nullptr, services);
    engine_->log().echoLevel = rt::Log::Silent;
    RegisterGameTypes(engine_->types());
    BindGameStatics(*engine_);
    engine_->addFrameHook([this](float dt) { ads.update(dt); });
    Settings::Get().Load(engine_->resources());
    engine_->loadStore();
}

GameHarness::~GameHarness() {
    engine_.reset();
    ResetGameStatics();
}

void GameHarness::Boot(const std::string& firstScene) {
    BootManager::firstScene = firstScene;
    engine_->loadSceneNow("BootScene");
    // Ten frames at most, so a boot that never arrives fails below instead of looping.
    for (int i = 0; i < 10 && engine_->sceneName() != firstScene; ++i) Step();
    ASSERT_EQ(engine_->sceneName(), firstScene);
}

void GameHarness::AddOverlay() {
    auto overlay = engine_->templates().build("Prefabs/BlackOut");
    ASSERT_TRUE(overlay);
    overlay->setPersistent(true);
    engine_->addRoot(overlay);
}

void GameHarness::Tap(rt::Object& obj) {
    auto r = rt::PointerSystem::worldHitRect(obj);
    ASSERT_TRUE(r.has_value()) << obj.path() << " has no hit area";
    const rt::Vec2 c = r->center();
    engine_->pushPointer({rt::PointerInput::Down, c, 0});
    engine_->pushPointer({rt::PointerInput::Up, c, 0});
    Step();
}

}  // namespace game::test
