// The cost of one frame of the game scene while a black-out runs: the frame's logic alone, and
// the logic plus drawing it in software (what a headless screenshot costs).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/GameTypes.h"
#include "core/BlackOutController.h"
#include "core/UserData.h"
#include "data/Settings.h"
#include "runtime/Engine.h"
#include "runtime/HeadlessAudio.h"
#include "runtime/Renderer.h"
#include "runtime/backend/sdl/SdlContext.h"
#include "runtime/backend/sdl/SdlRenderBackend.h"
#include "scenes/BootManager.h"

namespace {

// A game brought to the point where timing can begin. The members' order matters: they are
// destroyed in reverse, so the renderer and audio go before the SDL context declared first.
struct Run {
    explicit Run(bool raster) : sdl(false, false) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        game::ResetGameStatics();
        std::string err;
        // Without raster the pointer stays null, and the engine is built with no renderer.
        if (raster) render = rt::sdl::SdlRenderBackend::createOffscreen(err);
        dir = (std::filesystem::temp_directory_path() / "mw-bench-frame").string();
        std::filesystem::create_directories(dir);
        engine = std::make_unique<rt::Engine>(rt::EngineConfig{MW_BENCH_ASSETS, "", true}, audio,
                                              render.get(), rt::services::Services{});
        engine->log().echoLevel = rt::Log::Silent;
        game::RegisterGameTypes(engine->types());
        game::BindGameStatics(*engine);
        game::Settings::Get().Load(engine->resources());
        game::UserData::SetFlag("TutorialFinish", true);
        // Must be set before BootScene is loaded below, since it names the scene to go to from
        // there.
        game::BootManager::firstScene = "GameScene";
        engine->loadSceneNow("BootScene");
        // These frames run before the benchmark loop, so their cost stays out of the figures.
        engine->runFrames(40);
    }
    ~Run() {
        // The engine was given the audio and the raw render pointer, so it goes first, while both
        // still exist.
        engine.reset();
        game::ResetGameStatics();
        std::filesystem::remove_all(dir);
    }
    rt::sdl::SdlContext sdl;
    rt::HeadlessAudio audio;
    std::unique_ptr<rt::sdl::SdlRenderBackend> render;
    std::unique_ptr<rt::Engine> engine;
    std::string dir;
};

void frames(benchmark::State& state, bool raster) {
    Run run(raster);
    for (auto _ : state) {
        // Starts a new black-out whenever none is running, with the fade back chained to the end
        // of the fade out. A long benchmark therefore keeps measuring fade frames, not an idle
        // scene.
        if (!game::BlackOutController::isBlackOuting) {
            game::BlackOutController::ToBlack([] { game::BlackOutController::FromBlack(); });
        }
        run.engine->step();
        if (raster && run.engine->renderer()) run.engine->renderer()->render(run.engine->world());
    }
}

void BM_BlackOutFrameLogic(benchmark::State& state) {
    frames(state, false);
}
void BM_BlackOutFrameWithSoftwareRaster(benchmark::State& state) {
    frames(state, true);
}
BENCHMARK(BM_BlackOutFrameLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlackOutFrameWithSoftwareRaster)->Unit(benchmark::kMillisecond);

}  // namespace
