/*
 * Runs one case picked by its first argument. The whole-game case hands over to `RunGame`; the
 * others build a `Run`, an engine with headless audio and scripted services, load the piece under
 * test and step some frames. Only the atlas case asks for a renderer, and only the template case
 * goes through the start-up checks.
 */
#include "tests/endurance/ChildCase.h"

#include <iostream>
#include <memory>

#include "app/GameApp.h"
#include "app/GameTypes.h"
#include "app/RequiredAssets.h"
#include "runtime/Engine.h"
#include "runtime/HeadlessAudio.h"
#include "runtime/SpriteAtlas.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/backend/sdl/SdlContext.h"
#include "runtime/backend/sdl/SdlRenderBackend.h"
#include "runtime/services/Analytics.h"
#include "runtime/services/Platform.h"
#include "runtime/services/Push.h"
#include "runtime/services/ScriptedAds.h"
#include "scenes/BootManager.h"

namespace game::endurance {

namespace {

// An engine on the damaged folder, as the game builds it, with or without pictures.
struct Run {
    Run(const std::string& assets, const std::string& save, bool pictures) {
        // Comes before `BindGameStatics` below, which ties the statics to the new engine; a reset
        // after it would undo that.
        ResetGameStatics();
        if (pictures) {
            sdl = std::make_unique<rt::sdl::SdlContext>(false, false);
            std::string error;
            render = rt::sdl::SdlRenderBackend::createOffscreen(error);
        }
        platform.lang = "Japanese";
        rt::services::Services services{&platform, &ads, &push, &analytics};
        engine = std::make_unique<rt::Engine>(rt::EngineConfig{assets, save + "/save.dat", true},
                                              audio, render.get(), services);
        engine->log().echoLevel = rt::Log::Error;
        RegisterGameTypes(engine->types());
        BindGameStatics(*engine);
    }
    // The start-up checks of the game: a damaged required asset ends the run here.
    bool Start(const std::string& firstScene) {
        // Checked before the store is loaded, so a refused start never reads the save.
        const auto problems = RequiredAssets::Check(*engine);
        for (auto& p : problems) std::cerr << "midnight-ward: " << p << "\n";
        if (!problems.empty()) return false;
        engine->loadStore();
        // Set before the boot scene loads, so the target is in place when that scene runs; the 60
        // frames give it time to get there.
        BootManager::firstScene = firstScene;
        engine->loadSceneNow("BootScene");
        engine->runFrames(60);
        return true;
    }

    // Members are destroyed in reverse order: the engine goes first, then the services, audio and
    // renderer it was given pointers to, and the SDL context last. Keep `engine` at the end and
    // `sdl` ahead of `render`.
    std::unique_ptr<rt::sdl::SdlContext> sdl;
    std::unique_ptr<rt::sdl::SdlRenderBackend> render;
    rt::HeadlessAudio audio;
    rt::services::ScriptedPlatform platform;
    rt::services::ScriptedAds ads;
    rt::services::HousePush push;
    rt::services::ScriptedAnalytics analytics;
    std::unique_ptr<rt::Engine> engine;
};

int runTemplate(const std::string& assets, const std::string& save, const std::string& path) {
    Run run(assets, save, false);
    if (!run.Start("GameScene")) return 2;
    rt::Engine& e = *run.engine;
    // Problems found here are printed but do not stop the case; the template is still built, to
    // see whether the engine bears it.
    for (auto& p : e.templates().validate(path + ".json")) std::cerr << "[error] " << p << "\n";
    rt::Object* room = e.world().find("GameManager/Room");
    // A scene without the room still gets a parent for the template.
    if (!room) room = e.createRoot("Room");
    e.templates().instantiate(path, *room);
    e.runFrames(60);
    return 0;
}

int runAtlas(const std::string& assets, const std::string& save, const std::string& path) {
    // No `Start` here: the atlas is loaded into an engine without a scene.
    Run run(assets, save, true);
    rt::Engine& e = *run.engine;
    auto atlas = e.resources().atlas(path);
    if (atlas) {
        int n = 0;
        for (const rt::Sprite* s : atlas->ordered()) {
            // At most 64 sprites are put up, which bounds the work for an index that claims a
            // great many.
            if (++n > 64) break;
            rt::Object* o = e.createRoot(s->name);
            o->addComponent<rt::SpriteRenderer>()->setSprite(s);
        }
    }
    e.runFrames(2);
    // The request is followed by one more frame, in which the picture can be taken.
    if (run.render) e.requestScreenshot(save + "/shot.png");
    e.runFrames(1);
    return 0;
}

int runSound(const std::string& assets, const std::string& save, const std::string& path) {
    Run run(assets, save, false);
    // A clip that fails to load is passed over, and the case still returns 0.
    if (auto clip = run.engine->resources().clip(path)) run.audio.play(*clip, 1, false);
    return 0;
}

}  // namespace

int ChildCase::Run(const std::vector<std::string>& a) {
    // The size is tested first, so an empty argument list never reaches `a[0]`.
    if (a.size() == 5 && a[0] == "game") {
        Options o;
        o.headless = true;
        o.assetsDir = a[1];
        o.saveDir = a[2];
        o.scene = a[3];
        o.script = a[4];
        // Screenshots go into the save folder.
        o.screenshotDir = a[2];
        return RunGame(o, "midnight-ward");
    }
    if (a.size() == 4 && a[0] == "template") return runTemplate(a[1], a[2], a[3]);
    if (a.size() == 4 && a[0] == "atlas") return runAtlas(a[1], a[2], a[3]);
    if (a.size() == 4 && a[0] == "sound") return runSound(a[1], a[2], a[3]);
    std::cerr << "unknown child case\n";
    return 3;
}

}  // namespace game::endurance
