// A whole game run in one test: headless engine on the built assets, scripted services.
#pragma once

#include <memory>
#include <string>

#include "runtime/Engine.h"
#include "runtime/HeadlessAudio.h"
#include "runtime/services/Analytics.h"
#include "runtime/services/Platform.h"
#include "runtime/services/Push.h"
#include "runtime/services/ScriptedAds.h"
#include "runtime/services/Share.h"

namespace game::test {

/// A fresh temporary folder, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

class GameHarness {
  public:
    /// `saveDir` empty: a temporary folder of the harness's own.
    explicit GameHarness(const std::string& saveDir = {}, const std::string& language = "Japanese");
    ~GameHarness();

    rt::Engine& engine() { return *engine_; }
    /// Runs the boot scene until the title scene (or `--scene`-like target) is loaded.
    void Boot(const std::string& firstScene = "TitleScene");
    /// Puts the black-out overlay into the world as the boot would.
    void AddOverlay();
    void Step(int frames = 1) { engine_->runFrames(frames); }
    bool Logged(const std::string& text) const { return engine_->log().contains(text); }
    int LogCount(const std::string& text) const { return engine_->log().count(text); }
    /// Presses and releases at the centre of `obj`'s hit area in one frame.
    void Tap(rt::Object& obj);
    const std::string& saveDir() const { return saveDir_; }

    rt::HeadlessAudio audio;
    rt::services::ScriptedPlatform platform;
    rt::services::ScriptedAds ads;
    rt::services::HousePush push;
    rt::services::ScriptedAnalytics analytics;
    rt::services::ScriptedShare share;

  private:
    std::unique_ptr<TempDir> temp_;
    std::string saveDir_;
    std::unique_ptr<rt::Engine> engine_;
};

}  // namespace game::test
