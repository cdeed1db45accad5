// midnight-ward in the browser: the game's run on the web platform. The page (index.html) has
// fetched the code and the first part of the assets and read the save folder back from
// IndexedDB before main(); the rest of the assets (the rooms' pictures, the game and story
// music) it fetches once the title shows, and tells the game when they are in the folder.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "app/GameTypes.h"
#include "app/RequiredAssets.h"
#include "app/ScreenNotice.h"
#include "core/SaveRanges.h"
#include "core/Sound.h"
#include "core/SoundPlayer.h"
#include "core/UserData.h"
#include "data/AdSettings.h"
#include "runtime/AudioSource.h"
#include "runtime/Engine.h"
#include "runtime/Json.h"
#include "runtime/PointerSystem.h"
#include "runtime/backend/sdl/SdlAudio.h"
#include "runtime/backend/sdl/SdlContext.h"
#include "runtime/backend/sdl/SdlRenderBackend.h"
#include "runtime/backend/web/WebEventPump.h"
#include "runtime/backend/web/WebMainLoop.h"
#include "runtime/backend/web/WebPlatform.h"
#include "runtime/backend/web/WebStorage.h"
#include "runtime/services/Analytics.h"
#include "runtime/services/HouseAds.h"
#include "runtime/services/Push.h"
#include "runtime/services/ScriptedAds.h"
#include "runtime/services/Share.h"

namespace {

// clang-format off (JavaScript: the formatter would split its operators)
// The page shows start-up refusals over the canvas, in words a player can read.
EM_JS(void, mw_page_fatal, (const char* text), {
    if (Module.mwFatal) Module.mwFatal(UTF8ToString(text));
});
EM_JS(void, mw_page_notice, (const char* text), {
    if (Module.mwNotice) Module.mwNotice(UTF8ToString(text));
});
EM_JS(void, mw_page_started, (), {
    if (Module.mwStarted) Module.mwStarted();
});
// Browsers keep sound off until the first gesture; SDL's audio context is resumed then.
EM_JS(void, mw_resume_audio, (), {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state == "suspended") ctx.resume();
});
// The second download: its index (JSON: the files on their way and the scenes that can be
// shown without them; empty when there is none), and the page asked to fetch it.
EM_JS(int, mw_page_rest_index_size, (),
      { return Module.mwRest ? lengthBytesUTF8(JSON.stringify(Module.mwRest)) + 1 : 0; });
EM_JS(void, mw_page_rest_index, (char* out, int size),
      { stringToUTF8(JSON.stringify(Module.mwRest), out, size); });
EM_JS(void, mw_page_fetch_rest, (), {
    Module.mwTitleShownAt = performance.now();
    if (Module.mwFetchRest) Module.mwFetchRest();
});
EM_JS(int, mw_window_width, (), { return window.innerWidth | 0; });
EM_JS(int, mw_window_height, (), { return window.innerHeight | 0; });
// clang-format on

const std::string kAssets = "/assets";
const std::string kSaveFile = std::string(rt::web::WebStorage::kFolder) + "/save.dat";

/// Everything one run needs, on the heap: the browser's loop outlives main().
struct WebRun {
    rt::sdl::SdlContext sdl{true, true};
    std::unique_ptr<rt::sdl::SdlRenderBackend> render;
    std::unique_ptr<rt::sdl::SdlAudio> audio;
    std::unique_ptr<rt::web::WebPlatform> platform;
    rt::services::ScriptedAds ads;
    rt::services::HouseAds houseAds;
    rt::services::HousePush push;
    std::unique_ptr<rt::services::HouseAnalytics> analytics;
    rt::services::HouseShare share;
    std::unique_ptr<rt::Engine> engine;
    rt::web::WebEventPump pump;
    rt::web::WebStorage storage;
    rt::web::WebMainLoop loop;
    bool audioResumed = false;
    bool restAsked = false;
    long long frames = 0;

    void frame(float dt) {
        pump.poll(*engine, *render);
        if (pump.hadGesture() && !audioResumed) {
            mw_resume_audio();
            audioResumed = true;
        }
        engine->step(dt);
        ++frames;
        storage.afterFrame(kSaveFile);
        // The rest is fetched once the first frame after the boot is drawn (the title), so
        // that it never competes with what the title needs; a boot that lasts is not waited on.
        if (!restAsked && (engine->sceneName() != "BootScene" || frames >= kRestAfterFrames)) {
            restAsked = true;
            if (!engine->resources().complete()) mw_page_fetch_rest();
        }
    }
    static constexpr long long kRestAfterFrames = 300;
};

WebRun* run = nullptr;

/// Tells the resources which files are still on their way, from the page's index of the
/// second download; false (with the reason) for an index that is not one.
bool expectRest(rt::Resources& resources, std::string& error) {
    const int size = mw_page_rest_index_size();
    if (size <= 0) return true;
    std::string text(static_cast<size_t>(size), '\0');
    mw_page_rest_index(text.data(), size);
    if (const size_t end = text.find('\0'); end != std::string::npos) text.resize(end);
    try {
        const rt::Json index = rt::parseJson(text, "files.json (rest)");
        std::set<std::string> files, scenes;
        for (const rt::Json& f : index.at("files")) {
            const std::string path = f.at(0).get<std::string>();
            if (auto problem = rt::Resources::pathProblem(path)) {
                error = *problem;
                return false;
            }
            files.insert(path);
        }
        for (const rt::Json& s : index.at("scenes")) scenes.insert(s.get<std::string>());
        resources.expectLater(std::move(files), std::move(scenes));
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

int fail(const std::string& text) {
    std::cerr << "midnight-ward: " << text << "\n";
    mw_page_fatal(text.c_str());
    return 2;
}

}  // namespace

// Read-only hooks for the page and its browser test: what the game shows and keeps.
extern "C" {

/// The page has put the files of the second download into the assets folder.
EMSCRIPTEN_KEEPALIVE void mw_rest_arrived() {
    if (run && run->engine) run->engine->resources().arrived();
}

/// The music playing now ("Title", "manga", "game"); empty while none is (a track still on
/// its way has a player that has not started).
EMSCRIPTEN_KEEPALIVE const char* mw_music() {
    static std::string name;
    name.clear();
    for (const auto& entry : game::Sound::BGM) {
        const game::SoundPlayer* p = game::Sound::Player(game::Sound::BGM, entry.first);
        if (p && p->audioSource && p->audioSource->isPlaying()) name = entry.first;
    }
    return name.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* mw_scene() {
    static std::string name;
    name = run && run->engine ? run->engine->sceneName() : "";
    return name.c_str();
}

EMSCRIPTEN_KEEPALIVE long long mw_frames() {
    return run ? run->frames : 0;
}

/// The value stored under `key`, or `fallback` when there is none.
EMSCRIPTEN_KEEPALIVE int mw_pref(const char* key, int fallback) {
    if (!run || !run->engine || !run->engine->prefs().has(key)) return fallback;
    return run->engine->prefs().get(key, fallback);
}

/// The room the game scene shows.
EMSCRIPTEN_KEEPALIVE int mw_room() {
    return game::UserData::nowRoomNumber;
}

/// 1 while the page is hidden and the game is in the background.
EMSCRIPTEN_KEEPALIVE int mw_in_background() {
    return run && run->pump.inBackground() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int mw_storage_copies() {
    return run ? run->storage.requested() : 0;
}

/// The centre of the tappable object `name` in CSS pixels of the canvas (origin top-left);
/// 0 when no active object of that name has a hit area.
EMSCRIPTEN_KEEPALIVE int mw_object_center(const char* name, float* xy) {
    if (!run || !run->engine) return 0;
    auto matches = run->engine->findActive(name);
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        if (!rt::PointerSystem::hittable(**it)) continue;
        auto r = rt::PointerSystem::worldHitRect(**it);
        if (!r) continue;
        const rt::Vec2 out = run->render->letterbox().toOutput(r->center());
        int ww = 0, wh = 0;
        SDL_GetWindowSize(run->render->window(), &ww, &wh);
        const rt::Vec2 size = run->render->outputSize();
        xy[0] = size.x > 0 ? out.x * static_cast<float>(ww) / size.x : out.x;
        xy[1] = size.y > 0 ? out.y * static_cast<float>(wh) / size.y : out.y;
        return 1;
    }
    return 0;
}

}  // extern "C"

int main() {
    game::ResetGameStatics();
    run = new WebRun();
    std::string error;
    run->render = rt::sdl::SdlRenderBackend::createWindowed("Midnight Ward", mw_window_width(),
                                                            mw_window_height(), error);
    if (!run->render) return fail("This browser cannot draw the game (" + error + ").");
    run->audio = std::make_unique<rt::sdl::SdlAudio>();
    run->platform = std::make_unique<rt::web::WebPlatform>(run->render.get());
    run->analytics = std::make_unique<rt::services::HouseAnalytics>(
        std::string(rt::web::WebStorage::kFolder) + "/events.jsonl");
    rt::services::Services services{run->platform.get(), &run->ads, &run->push,
                                    run->analytics.get(), &run->share};
    // Without readable storage the store stays in memory: nothing is written over a save that
    // the browser may still hold.
    const bool storage = rt::web::WebStorage::available();
    rt::EngineConfig config{kAssets, storage ? kSaveFile : "", false};
    run->engine = std::make_unique<rt::Engine>(config, *run->audio, run->render.get(), services);
    rt::Engine& engine = *run->engine;
    engine.log().echoLevel = rt::Log::Error;
    if (auto problem = engine.resources().problem()) return fail(*problem);
    std::string restProblem;
    if (!expectRest(engine.resources(), restProblem))
        return fail("The game's file list arrived damaged (" + restProblem +
                    "). Reload the page to fetch it again.");
    game::RegisterGameTypes(engine.types());
    game::BindGameStatics(engine);
    engine.addFrameHook([&engine](float dt) {
        if (auto* network = engine.services().ads) network->update(dt);
    });
    auto assetProblems = game::RequiredAssets::Check(engine);
    if (!assetProblems.empty()) {
        for (auto& p : assetProblems) std::cerr << "midnight-ward: " << p << "\n";
        return fail("The game's files arrived incomplete (" + assetProblems.front() +
                    "). Reload the page to fetch them again.");
    }
    if (game::AdSettings::Get().network == "house") engine.services().ads = &run->houseAds;
    if (!engine.loadStore()) {
        return fail(engine.prefs().lastProblem() +
                    ". The game stops so that your progress is not replaced.");
    }
    for (const std::string& changed : engine.prefs().applyRanges(game::SaveRanges()))
        engine.log().warn(changed);
    game::ScreenNotice::Create(engine);
    if (!storage) {
        mw_page_notice(("This browser refuses to keep data for the page (" +
                        rt::web::WebStorage::problem() +
                        "): you can play, but your progress will not be kept.")
                           .c_str());
    }
    engine.loadSceneNow("BootScene");
    // Learn what start-up found, so that the first save is noticed as a change.
    run->storage.afterFrame(kSaveFile);
    mw_page_started();
    run->loop.run([](float dt) { run->frame(dt); });
    return 0;
}
