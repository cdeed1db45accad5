// mw-room-entry: the cost of entering each room for the first time, drawn in software on the
// 1080 x 1920 canvas as a headless screenshot would be. For every room the game scene goes to
// the room through the black-out as an arrow would, drawing every frame, and the slowest frame
// of the move and the growth of the process's memory are printed as one line of
//   room <n> <slowest frame ms> <steady frame ms> <memory growth MB>
// With --prefetch, each move first asks the renderer to decode the room's own pages
// (Renderer::prefetchView), as the room change would when its fade to black begins.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "core/BlackOutController.h"
#include "core/UserData.h"
#include "data/Settings.h"
#include "game/GameManager.h"
#include "runtime/Engine.h"
#include "runtime/HeadlessAudio.h"
#include "runtime/Renderer.h"
#include "runtime/backend/sdl/SdlContext.h"
#include "runtime/backend/sdl/SdlRenderBackend.h"
#include "scenes/BootManager.h"

namespace {

double residentMb() {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            in >> kb;
            return kb / 1024.0;
        }
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

/// One frame: the engine's step and the drawing of the whole canvas; its time in ms.
double frame(rt::Engine& engine) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.step();
    engine.renderer()->render(engine.world());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = MW_BENCH_ASSETS;
    bool prefetch = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--prefetch")
            prefetch = true;
        else
            assets = argv[i];
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    rt::sdl::SdlContext sdl(false, false);
    game::ResetGameStatics();
    std::string err;
    auto render = rt::sdl::SdlRenderBackend::createOffscreen(err);
    if (!render) {
        std::fprintf(stderr, "mw-room-entry: %s\n", err.c_str());
        return 1;
    }
    rt::HeadlessAudio audio;
    rt::Engine engine(rt::EngineConfig{assets, "", true}, audio, render.get(),
                      rt::services::Services{});
    engine.log().echoLevel = rt::Log::Silent;
    game::RegisterGameTypes(engine.types());
    game::BindGameStatics(engine);
    game::Settings::Get().Load(engine.resources());
    game::UserData::SetFlag("TutorialFinish", true);
    game::BootManager::firstScene = "GameScene";
    engine.loadSceneNow("BootScene");
    for (int i = 0; i < 60; ++i) frame(engine);
    game::GameManager* gm = game::GameManager::Find(&engine);
    if (!gm) {
        std::fprintf(stderr, "mw-room-entry: no game scene\n");
        return 1;
    }
    double steady = 0;
    for (int i = 0; i < 10; ++i) steady = std::max(steady, frame(engine));
    for (int room = 0; room < 12; ++room) {
        if (!std::filesystem::exists(assets + "/Prefabs/Room" + std::to_string(room) + "/Room" +
                                     std::to_string(room) + ".json"))
            continue;
        const double before = residentMb();
        if (prefetch) engine.renderer()->prefetchView("Room" + std::to_string(room));
        gm->ChangeRoom(room);
        double slowest = 0;
        for (int i = 0; i < 60; ++i) slowest = std::max(slowest, frame(engine));
        double settled = 0;
        for (int i = 0; i < 10; ++i) settled = std::max(settled, frame(engine));
        std::printf("room %d %.1f %.1f %.1f\n", room, slowest, settled, residentMb() - before);
    }
    return 0;
}
