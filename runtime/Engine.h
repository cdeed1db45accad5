// The engine that owns one run of the game: the world, the clock, the frame loop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Clock.h"
#include "runtime/Log.h"
#include "runtime/Object.h"
#include "runtime/PointerSystem.h"
#include "runtime/PrefsStore.h"
#include "runtime/Resources.h"
#include "runtime/Scheduler.h"
#include "runtime/ScreenFit.h"
#include "runtime/Templates.h"
#include "runtime/Tweens.h"
#include "runtime/TypeRegistry.h"
#include "runtime/services/Services.h"

namespace rt {

class AudioBackend;
class RenderBackend;
class Renderer;

struct EngineConfig {
    std::string assetsDir;
    std::string saveFile;  ///< empty: the store lives in memory only
    bool headless = true;
};

/// Owns one run: the world of scene objects, the clock, routines, tweens, pointer input, the
/// resources, the persistent store and the services. The backend calls `step()` once a frame.
///
/// Frame order of `step()`:
///  1. platform events (background / foreground listeners)
///  2. pointer events (queued input, one hit test each)
///  3. `start` of components that have not started, then `update` of every live component,
///     then the frame hooks the app added
///  4. routines whose wait is over, in the order they were started
///  5. tweens and the tween library's delayed calls
///  6. end-of-frame destroys, then a pending scene load (once its files are there)
///  7. persistent-store flush (one atomic save if anything changed)
///  8. render (always with a window; headless only when a screenshot is asked for)
class Engine {
  public:
    Engine(EngineConfig config, AudioBackend& audio, RenderBackend* render,
           services::Services services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of the run in progress (the one global of the runtime).
    static Engine* current() { return current_; }

    /// Loads the persistent store; a damaged or unreadable save is reported on standard error.
    /// False when the save could not be read (the store then never writes; the game stops).
    bool loadStore();
    /// Runs one frame of `realDelta` seconds (headless: `kFixedStep`).
    void step(float realDelta = kFixedStep);
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) step();
    }

    Object& world() { return *world_; }
    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Tweens& tweens() { return tweens_; }
    TypeRegistry& types() { return types_; }
    Templates& templates() { return templates_; }
    Resources& resources() { return resources_; }
    const Resources& resources() const { return resources_; }
    PrefsStore& prefs() { return prefs_; }
    Log& log() { return log_; }
    AudioBackend& audio() { return audio_; }
    Renderer* renderer() { return renderer_.get(); }
    services::Services& services() { return services_; }
    /// How the canvas meets the screen the platform reports, with the match a canvas chose.
    ScreenFit screenFit() const;
    /// 0: the canvas fits the screen's width, 1: its height (the backend scales to it).
    void setCanvasMatch(float match);
    const EngineConfig& config() const { return config_; }

    /// Adds a root object to the world (it becomes live: awake/onEnable run now).
    Object* addRoot(const Object::Ptr& obj);
    Object* createRoot(const std::string& name);

    /// Replaces every non-persistent root with the scene's objects at the end of this frame,
    /// or of the first frame after the files the scene needs have arrived
    /// (Resources::sceneReady; the web build fetches some of them while the title shows).
    void loadScene(const std::string& name);
    /// Loads a scene at once (start-up only; never from inside a frame).
    void loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    int sceneLoads() const { return sceneLoads_; }

    void pushPointer(const PointerInput& input) { pointerQueue_.push_back(input); }
    /// The app goes to the background (true) or returns to the front (false), next frame.
    void pushAppFocus(bool background) { focusQueue_.push_back(background); }
    /// Calls `fn` once a frame, after the behaviours' updates, with the frame's unscaled
    /// duration: how the app lets a service of its own (advertising, say) keep time.
    using FrameHook = std::function<void(float unscaledDelta)>;
    void addFrameHook(FrameHook fn) { frameHooks_.push_back(std::move(fn)); }
    using FocusListener = std::function<void(bool background)>;
    int addFocusListener(FocusListener fn);
    void removeFocusListener(int id);

    /// Renders the next frame into `file` (PNG). False when there is no renderer.
    bool requestScreenshot(const std::string& file);
    bool lastScreenshotOk() const { return lastScreenshotOk_; }

    /// Active objects whose name, or "a/b" path suffix, is `nameOrPath`, in draw order.
    std::vector<Object*> findActive(const std::string& nameOrPath);

  private:
    void processDestroys();
    void updateComponents();
    /// `Object::destroyRequests()` when the last pass found nothing to destroy.
    uint64_t destroysSeen_ = ~uint64_t{0};
    /// The live components of the last frame, and `Object::liveChanges()` when they were
    /// listed; `liveListed_` is false while a frame uses the list (or before the first).
    std::vector<Component*> liveScratch_;
    uint64_t liveListedAt_ = 0;
    bool liveListed_ = false;
    /// Every component on the list has started (its start pass changed nothing of the tree).
    bool liveAllStarted_ = false;
    void doSceneLoad(const std::string& name);

    static Engine* current_;
    EngineConfig config_;
    Clock clock_;
    Log log_;
    AudioBackend& audio_;
    services::Services services_;
    Resources resources_;
    TypeRegistry types_;
    Templates templates_;
    Scheduler scheduler_;
    Tweens tweens_;
    PrefsStore prefs_;
    PointerSystem pointers_;
    std::unique_ptr<Renderer> renderer_;
    Object::Ptr world_;
    std::string sceneName_;
    std::string pendingScene_;
    int sceneLoads_ = 0;
    float canvasMatch_ = -1;
    std::vector<PointerInput> pointerQueue_;
    std::vector<bool> focusQueue_;
    std::vector<FrameHook> frameHooks_;
    std::vector<std::pair<int, FocusListener>> focusListeners_;
    int nextListener_ = 1;
    std::string screenshotFile_;
    bool lastScreenshotOk_ = false;
};

}  // namespace rt
