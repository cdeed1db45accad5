// The whole game in one process for the prover: headless, no drawing, the store in memory only.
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

namespace game::prove {

class ProveHarness {
  public:
    explicit ProveHarness(const std::string& assetsDir);
    ~ProveHarness();
    ProveHarness(const ProveHarness&) = delete;
    ProveHarness& operator=(const ProveHarness&) = delete;

    rt::Engine& engine() { return *engine_; }
    /// Boots into the game scene; false when it never got there.
    bool Boot();
    void Step(int frames = 1) {
        engine_->runFrames(frames);
        frames_ += frames;
    }
    /// Frames stepped since the start.
    long frames() const { return frames_; }

  private:
    rt::HeadlessAudio audio_;
    rt::services::ScriptedPlatform platform_;
    rt::services::ScriptedAds ads_;
    rt::services::HousePush push_;
    rt::services::ScriptedAnalytics analytics_;
    rt::services::ScriptedShare share_;
    std::unique_ptr<rt::Engine> engine_;
    long frames_ = 0;
};

}  // namespace game::prove
