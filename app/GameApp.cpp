/*
 * Builds one run of the game from the parsed options and drives it to its end. The save folder is
 * made and locked first, then come the graphics, audio, platform and service objects, and the
 * engine that points to them. Types, static bindings, assets, ad network and saved data follow in
 * that order, and only then is BootScene loaded. From there a headless run steps a number of
 * frames or follows a script, while a window steps on real time until it closes. The result is 0
 * for a normal end, 2 for a refused start, or the script's own exit code.
 */
#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/GameScriptCommands.h"
#include "app/GameTypes.h"
#include "app/RequiredAssets.h"
#include "app/ScreenNotice.h"
#include "core/Initializer.h"
#include "core/SaveRanges.h"
#include "data/AdSettings.h"
#include "runtime/Engine.h"
#include "runtime/HeadlessAudio.h"
#include "runtime/SaveFolderLock.h"
#include "runtime/ScriptDriver.h"
#include "runtime/backend/sdl/SdlAudio.h"
#include "runtime/backend/sdl/SdlContext.h"
#include "runtime/backend/sdl/SdlEventPump.h"
#include "runtime/backend/sdl/SdlMessageBox.h"
#include "runtime/backend/sdl/SdlPaths.h"
#include "runtime/backend/sdl/SdlPlatform.h"
#include "runtime/backend/sdl/SdlRenderBackend.h"
#include "runtime/services/HouseAds.h"
#include "runtime/services/ScreenOverride.h"
#include "runtime/services/ScriptedAds.h"
#include "scenes/BootManager.h"

namespace fs = std::filesystem;

namespace game {

namespace {

std::string defaultAssets(const char* argv0) {
    std::error_code ec;
    // On Linux this link leads to the running binary, so the assets are found from any working
    // directory. Where it can't be resolved, `argv0` is taken relative to the current directory.
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    return (exe.parent_path() / "assets").string();
}

}  // namespace

int RunGame(const Options& o, const char* argv0) {
    // Comes before anything else, as flags and bindings of an earlier run in the same process
    // would otherwise leak into this one.
    ResetGameStatics();
    // Start-up refusals: on standard error, and in a message box when there is a window (a
    // player who started the game from a menu sees no terminal).
    auto stop = [&](const std::string& text) {
        std::cerr << "midnight-ward: " << text << "\n";
        if (!o.headless) rt::sdl::showErrorBox(text);
        return 2;
    };
    const std::string assets = o.assetsDir.empty() ? defaultAssets(argv0) : o.assetsDir;

    std::string saveDir = o.saveDir.empty() ? rt::sdl::prefPath() : o.saveDir;
    if (saveDir.empty()) return stop("no folder for saves (give --save-dir DIR)");
    std::error_code ec;
    fs::create_directories(saveDir, ec);
    if (ec) return stop("cannot create the save folder " + saveDir + ": " + ec.message());
    // One copy per save folder: a second one must not write beside the first.
    auto locked = rt::SaveFolderLock::acquire(saveDir);
    // Only a folder that does not support locking lets the game go on without a lock. Any other
    // outcome without one ends the start before the save is opened.
    if (locked.outcome == rt::SaveFolderLock::Outcome::Unsupported) {
        std::cerr << "midnight-ward: " << locked.problem << "; playing on without the lock\n";
    } else if (!locked.lock) {
        return stop(locked.problem);
    }
    const std::string screenshotDir =
        !o.screenshotDir.empty() ? o.screenshotDir : rt::sdl::picturesPath();

    // Declared before the renderer and audio, and so destroyed after them: locals go in reverse
    // order.
    rt::sdl::SdlContext sdl(!o.headless, !o.headless);
    std::string error;
    // A simulated device screen: headless at its pixel size, in a window of its shape.
    const bool simulated = o.screenW > 0;
    const int screenW = simulated ? o.screenW : 1080, screenH = simulated ? o.screenH : 1920;
    // Shrinks a simulated screen to at most 960 units of height and never enlarges it. For
    // 1080x1920 the factor is 960 / 1920 = 0.5, giving a 540x960 window; a 600x800 screen keeps
    // its size because the factor is capped at 1.
    const float fitWindow = std::min(1.f, 960.f / static_cast<float>(screenH));
    const int windowW =
        simulated ? static_cast<int>(static_cast<float>(screenW) * fitWindow) : o.windowW;
    const int windowH =
        simulated ? static_cast<int>(static_cast<float>(screenH) * fitWindow) : o.windowH;
    std::unique_ptr<rt::sdl::SdlRenderBackend> render =
        o.headless
            ? rt::sdl::SdlRenderBackend::createOffscreen(error, screenW, screenH)
            : rt::sdl::SdlRenderBackend::createWindowed("Midnight Ward", windowW, windowH, error);
    // A headless run carries on with no renderer, so `render` may be null from here on and has to
    // be tested before use. A window cannot do without it.
    if (!render) {
        std::cerr << "midnight-ward: " << error << "\n";
        if (!o.headless) return 2;
    }

    std::unique_ptr<rt::AudioBackend> audio;
    rt::HeadlessAudio* recording = nullptr;
    if (o.headless) {
        auto h = std::make_unique<rt::HeadlessAudio>();
        // A second, non-owning view of the object that `audio` owns, kept for the script driver.
        // It stays null when there is a window.
        recording = h.get();
        audio = std::move(h);
    } else {
        audio = std::make_unique<rt::sdl::SdlAudio>();
    }

    std::unique_ptr<rt::services::Platform> platform;
    if (o.headless) {
        auto p = std::make_unique<rt::services::ScriptedPlatform>();
        p->lang = "Japanese";
        p->screen = {static_cast<float>(screenW), static_cast<float>(screenH)};
        // The safe area is the whole screen unless the option narrows it, so headless layout does
        // not depend on the machine.
        p->safe = {0, 0, p->screen.x, p->screen.y};
        if (o.hasSafeArea) p->safe = {o.safeX, o.safeY, o.safeW, o.safeH};
        platform = std::move(p);
    } else {
        platform = std::make_unique<rt::sdl::SdlPlatform>(render.get());
    }
    std::unique_ptr<rt::services::Platform> simulatedScreen;
    if (o.hasSafeArea && !o.headless) {
        // Wraps the real platform by reference, so `platform` must live longer than the wrapper;
        // the order of the two declarations sees to that. Headless runs don't need it, as their
        // platform already carries the rectangle.
        simulatedScreen = std::make_unique<rt::services::ScreenOverride>(
            *platform, rt::Vec2{static_cast<float>(screenW), static_cast<float>(screenH)},
            rt::Rect{o.safeX, o.safeY, o.safeW, o.safeH});
    }
    rt::services::Platform* device = simulatedScreen ? simulatedScreen.get() : platform.get();
    if (o.hasSafeArea && render) render->setSimulatedSafeArea(device->safeArea());
    // Both networks exist; the ad settings choose one once they are read.
    rt::services::ScriptedAds ads;
    rt::services::HouseAds houseAds;
    rt::services::HousePush push;
    rt::services::HouseAnalytics analytics(saveDir + "/events.jsonl");
    rt::services::HouseShare share;
    rt::services::Services services{device, &ads, &push, &analytics, &share};

    rt::EngineConfig config{assets, saveDir + "/save.dat", o.headless};
    rt::Engine engine(config, *audio, render.get(), services);
    engine.log().echoLevel = rt::Log::Error;
    if (auto problem = engine.resources().problem()) {
        std::cerr << "midnight-ward: " << *problem << " (give --assets DIR)\n";
        return 2;
    }
    RegisterGameTypes(engine.types());
    BindGameStatics(engine);
    // The ad network keeps time (countdowns, reward delays) on the frames the app runs.
    engine.addFrameHook([&engine](float dt) {
        if (auto* network = engine.services().ads) network->update(dt);
    });
    auto assetProblems = RequiredAssets::Check(engine);
    if (!assetProblems.empty()) {
        for (auto& p : assetProblems) std::cerr << "midnight-ward: " << p << "\n";
        return 2;
    }
    const bool scripted = !o.script.empty();
    const std::string& network =
        scripted ? AdSettings::Get().scriptNetwork : AdSettings::Get().network;
    // The scripted ads were passed in as the default, so any other name in the settings leaves
    // them in place.
    if (network == "house") engine.services().ads = &houseAds;
    if (!engine.loadStore()) {
        // Playing on would mean progress that is never saved: stop, and leave the file be.
        return stop(engine.prefs().lastProblem() +
                    ". Midnight Ward stops so that your progress is not replaced; make the file "
                    "readable (or move it away to start over) and start the game again.");
    }
    // Works on the values just loaded and before any scene reads them; each correction is logged
    // as a warning.
    for (const std::string& changed : engine.prefs().applyRanges(SaveRanges()))
        engine.log().warn(changed);
    ScreenNotice* notice = ScreenNotice::Create(engine);
    Initializer::languageOverride = o.lang;
    if (!o.scene.empty()) {
        // The name becomes part of a resource path below, so its characters are checked before the
        // file is looked for.
        if (!RequiredAssets::IsSceneName(o.scene)) {
            std::cerr << "midnight-ward: --scene wants a scene's name (letters, digits and _), not "
                      << o.scene << "\n";
            return 2;
        }
        if (!engine.resources().exists("Scenes/" + o.scene + ".json")) {
            std::cerr << "midnight-ward: there is no scene " << o.scene << "\n";
            return 2;
        }
        // BootScene still runs first; the requested scene is only handed to `BootManager` as the
        // one to follow.
        BootManager::firstScene = o.scene;
    }
    engine.loadSceneNow("BootScene");

    if (o.headless) {
        if (o.script.empty()) {
            // A negative `maxFrames` means none was given, and 120 frames are run. An explicit 0
            // is passed on as 0.
            engine.runFrames(static_cast<int>(o.maxFrames < 0 ? 120 : o.maxFrames));
            return 0;
        }
        // The driver gets the scripted ads only while the engine really uses them; with the house
        // network it gets null.
        rt::ScriptDriver driver(engine, recording, engine.services().ads == &ads ? &ads : nullptr,
                                screenshotDir);
        AddGameScriptCommands(driver, engine);
        const auto result = driver.runFile(o.script);
        (result.exitCode == 0 ? std::cout : std::cerr) << result.message << "\n";
        return result.exitCode;
    }

    rt::sdl::SdlEventPump pump;
    pump.setScreenshotDir(screenshotDir);
    pump.onScreenshot = [notice](const std::string&, bool saved) {
        notice->Show(saved ? "Notice.ScreenshotSaved" : "Notice.ScreenshotFailed");
    };
    auto last = std::chrono::steady_clock::now();
    long long frames = 0;
    while (pump.poll(engine, render.get())) {
        const auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // A long stall (window dragged, debugger) must not skip timed sequences.
        if (dt > 0.1f) dt = 0.1f;
        engine.step(dt);
        // The limit is checked after the step: with 3 the loop ends after the third frame, and
        // with 0 one frame still runs. A negative limit short-circuits, so the frames are not even
        // counted.
        if (o.maxFrames >= 0 && ++frames >= o.maxFrames) break;
    }
    return 0;
}

}  // namespace game
