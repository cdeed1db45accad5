#include "runtime/Engine.h"

#include <algorithm>
#include <iostream>

#include "runtime/AudioBackend.h"
#include "runtime/Component.h"
#include "runtime/RenderBackend.h"
#include "runtime/Renderer.h"

namespace rt {

Engine* Engine::current_ = nullptr;

Engine::Engine(EngineConfig config, AudioBackend& audio, RenderBackend* render,
               services::Services services)
    : config_(std::move(config)),
      audio_(audio),
      services_(services),
      resources_(config_.assetsDir, audio, log_),
      templates_(resources_, types_, log_),
      scheduler_(clock_),
      prefs_(config_.saveFile),
      world_(Object::create("World")) {
    current_ = this;
    world_->markAsWorldRoot(this);
    if (render) renderer_ = std::make_unique<Renderer>(*render, resources_);
}

Engine::~Engine() {
    // Tear the world down while the engine still answers `current()`.
    auto roots = world_->children();
    for (auto& r : roots) {
        r->detach();
        r->runDestroyHooks();
    }
    roots.clear();
    prefs_.flush();
    if (current_ == this) current_ = nullptr;
}

bool Engine::loadStore() {
    if (prefs_.load()) return true;
    std::cerr << "midnight-ward: " << prefs_.lastProblem() << "\n";
    return !prefs_.readOnly();
}

Object* Engine::addRoot(const Object::Ptr& obj) {
    world_->addChild(obj);
    return obj.get();
}

Object* Engine::createRoot(const std::string& name) {
    return addRoot(Object::create(name));
}

int Engine::addFocusListener(FocusListener fn) {
    focusListeners_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}

void Engine::removeFocusListener(int id) {
    focusListeners_.erase(std::remove_if(focusListeners_.begin(), focusListeners_.end(),
                                         [&](auto& p) { return p.first == id; }),
                          focusListeners_.end());
}

void Engine::loadScene(const std::string& name) {
    pendingScene_ = name;
}

void Engine::loadSceneNow(const std::string& name) {
    doSceneLoad(name);
}

void Engine::doSceneLoad(const std::string& name) {
    auto roots = world_->children();
    for (auto& r : roots) {
        if (!r->persistent()) r->destroy();
    }
    processDestroys();
    sceneName_ = name;
    ++sceneLoads_;
    for (auto& obj : templates_.buildScene(name)) addRoot(obj);
}

namespace {
void collectLive(Object& o, std::vector<Component*>& live) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components()) {
        if (c->enabled()) live.push_back(c.get());
    }
    for (auto& k : o.children()) collectLive(*k, live);
}
}  // namespace

void Engine::updateComponents() {
    // Most frames change nothing of the tree: the list of the frame before is used again, as
    // long as no object or component was added, removed or turned on or off since it was made.
    // The list is taken out while it is in use, so a nested frame makes its own.
    std::vector<Component*> live;
    live.swap(liveScratch_);
    bool allStarted = liveListed_ && liveAllStarted_;
    if (!liveListed_ || liveListedAt_ != Object::liveChanges()) {
        live.clear();
        collectLive(*world_, live);
        liveListedAt_ = Object::liveChanges();
        allStarted = false;
    }
    liveListed_ = false;
    const uint64_t listedAt = liveListedAt_;
    // While nothing changed since the list was made, every component on it is active and
    // enabled. A component may disable or destroy another one during a pass: then each is
    // checked before its call. Objects are only freed at the end of the frame, so the pointers
    // stay valid.
    auto live_now = [listedAt](const Component* c) {
        return Object::liveChanges() == listedAt || c->isActiveAndEnabled();
    };
    if (!allStarted) {
        for (Component* c : live) {
            if (!c->started() && live_now(c)) c->runStart();
        }
    }
    // With nothing changed by the starts, every component on the list has started.
    allStarted = Object::liveChanges() == listedAt;
    for (Component* c : live) {
        if (c->started() && live_now(c)) c->update();
    }
    liveScratch_.swap(live);
    liveListedAt_ = listedAt;
    liveAllStarted_ = allStarted;
    liveListed_ = true;
}

void Engine::processDestroys() {
    // Nothing marked or attached since a pass found nothing: no object waits, no walk.
    if (Object::destroyRequests() == destroysSeen_) return;
    // Destroying can mark further objects (onDestroy hooks); repeat until none is left.
    for (int pass = 0; pass < 8; ++pass) {
        const uint64_t requests = Object::destroyRequests();
        std::vector<Object::Ptr> doomed;
        std::function<void(const Object::Ptr&)> collect = [&](const Object::Ptr& o) {
            if (o->destroyPending()) {
                doomed.push_back(o);
                return;
            }
            for (auto& k : o->children()) collect(k);
        };
        collect(world_);
        if (doomed.empty()) {
            destroysSeen_ = requests;
            return;
        }
        for (auto& o : doomed) {
            tweens_.killTweensOf(*o);
            o->detach();
            o->runDestroyHooks();
        }
    }
}

void Engine::step(float realDelta) {
    current_ = this;
    clock_.advance(realDelta);
    audio_.advance(clock_.unscaledDeltaTime);

    // 1. platform events
    auto focus = std::move(focusQueue_);
    focusQueue_.clear();
    for (bool background : focus) {
        auto listeners = focusListeners_;
        for (auto& [id, fn] : listeners) fn(background);
    }
    // 2. pointer events
    auto input = std::move(pointerQueue_);
    pointerQueue_.clear();
    for (auto& in : input) pointers_.process(in, *world_);
    // 3. start / update
    updateComponents();
    for (auto& hook : frameHooks_) hook(clock_.unscaledDeltaTime);
    // 4. routines
    scheduler_.tick();
    // 5. tweens and delayed calls
    tweens_.update(clock_.deltaTime);
    // 6. destroys, scene load
    processDestroys();
    if (!pendingScene_.empty() && resources_.sceneReady(pendingScene_)) {
        const std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        doSceneLoad(name);
    }
    // 7. store
    const auto saved = prefs_.flushWithRetry(clock_.realTime);
    if (saved.kind == PrefsStore::SaveReport::Kind::Failed) log_.error(saved.text);
    if (saved.kind == PrefsStore::SaveReport::Kind::Recovered) {
        log_.warn(saved.text);
        if (log_.echoLevel > Log::Warning) std::cerr << "midnight-ward: " << saved.text << "\n";
    }
    // 8. render
    if (renderer_ && (!config_.headless || !screenshotFile_.empty())) {
        renderer_->render(*world_);
        if (!screenshotFile_.empty()) {
            lastScreenshotOk_ = renderer_->backend().saveScreenshot(screenshotFile_);
            screenshotFile_.clear();
        }
    }
}

bool Engine::requestScreenshot(const std::string& file) {
    if (!renderer_) return false;
    screenshotFile_ = file;
    return true;
}

std::vector<Object*> Engine::findActive(const std::string& nameOrPath) {
    std::vector<Object*> order;
    Renderer::drawOrder(*world_, order);
    std::vector<Object*> out;
    for (Object* o : order) {
        if (o->destroyPending()) continue;
        const std::string p = o->path();
        const size_t n = nameOrPath.size();
        const bool suffix = p.size() > n && p.compare(p.size() - n, n, nameOrPath) == 0 &&
                            p[p.size() - n - 1] == '/';
        if (o->name() == nameOrPath || p == nameOrPath || suffix) out.push_back(o);
    }
    return out;
}

ScreenFit Engine::screenFit() const {
    ScreenFit fit;
    if (services_.platform) fit.screen = services_.platform->screenSize();
    fit.match = canvasMatch_;
    return fit;
}

void Engine::setCanvasMatch(float match) {
    canvasMatch_ = match;
    if (renderer_) renderer_->backend().setCanvasMatch(match);
}

}  // namespace rt
