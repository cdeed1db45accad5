// A booted hint scene for the tests of this folder, on the scripted ads.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "ads/AdController.h"
#include "core/Sound.h"
#include "core/UserData.h"
#include "hints/HintManager.h"
#include "runtime/Object.h"
#include "tests/support/GameHarness.h"
#include "tests/unit/hints/HintChain.h"

namespace game::test {

class HintScene : public ::testing::Test {
  protected:
    HintScene() { run_.emplace(); }
    /// Sets the first `stage - 1` flags of the chain, so that `stage` is current.
    static void ReachStage(int stage) {
        for (int i = 0; i + 1 < stage && i < 17; ++i)
            UserData::SetFlag(kHintChain[static_cast<size_t>(i)], true);
    }
    /// Boots into the hint scene with the game music playing, as after the game scene.
    void Open(int stage) {
        ReachStage(stage);
        h().Boot("HintScene");
        Sound::PlayBGM("game", 1.0f);
        h().Step(5);
        hm = h().engine().world().find("HintManager")->getComponent<HintManager>();
        ASSERT_NE(hm, nullptr);
    }
    rt::Object* Obj(const std::string& name) { return hm->GO[name]; }
    bool Shown(const std::string& name) {
        rt::Object* o = Obj(name);
        return o && o->activeInHierarchy();
    }
    void TapObj(rt::Object* o, const std::string& what) {
        ASSERT_NE(o, nullptr) << what;
        h().Tap(*o);
    }
    void Tap(const std::string& name) { TapObj(Obj(name), name); }
    /// A pop-up of the scene by its root name ("Popup_ShowMovie(Clone)"), if one is open.
    rt::Object* Popup(const std::string& name) {
        rt::Object* o = hm->popup ? hm->popup->find(name) : nullptr;
        return o && !o->destroyPending() ? o : nullptr;
    }
    void TapPopup(const std::string& popup, const std::string& button) {
        rt::Object* p = Popup(popup);
        ASSERT_NE(p, nullptr) << popup;
        TapObj(p->findDeep(button), button);
    }
    /// Every unlock key in the store that is set.
    std::set<std::string> Unlocks() {
        std::set<std::string> out;
        for (auto& [k, v] : h().engine().prefs().values()) {
            if (v == 1 && (k.rfind("HintSecondOpen_", 0) == 0 || k.rfind("AnswerOpen_", 0) == 0))
                out.insert(k);
        }
        return out;
    }
    std::string SpriteOf(const std::string& name);
    bool MusicPlaying() { return Sound::BGM.count("game") != 0; }

    /// Starts over with a fresh run (the cases of a table each get one).
    void Fresh() {
        run_.reset();
        run_.emplace();
        hm = nullptr;
    }
    GameHarness& h() { return *run_; }
    HintManager* hm = nullptr;

  private:
    std::optional<GameHarness> run_;
};

}  // namespace game::test
