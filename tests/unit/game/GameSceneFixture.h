// A booted game scene for the tests of this folder.
#pragma once

#include <gtest/gtest.h>

#include "core/UserData.h"
#include "game/GameManager.h"
#include "runtime/Object.h"
#include "tests/support/GameHarness.h"

namespace game::test {

class GameScene : public ::testing::Test {
  protected:
    /// Boots into the game scene and runs until the first room view has activated.
    void Start(bool tutorialSeen = true) {
        if (tutorialSeen) UserData::SetFlag("TutorialFinish", true);
        h.Boot("GameScene");
        h.Step(40);
        gm = GameManager::Find(&h.engine());
        ASSERT_NE(gm, nullptr);
    }
    rt::Object* Ui(const std::string& name) { return gm->GO[name]; }
    bool Shown(const std::string& name) {
        rt::Object* o = Ui(name);
        return o && o->activeInHierarchy();
    }
    void TapUi(const std::string& name) {
        rt::Object* o = Ui(name);
        ASSERT_NE(o, nullptr) << name;
        h.Tap(*o);
    }
    /// The room or detail view now shown (first live child of the container).
    rt::Object* View(rt::Object* container) {
        for (auto& c : container->children()) {
            if (!c->destroyPending()) return c.get();
        }
        return nullptr;
    }
    int Occupied() {
        int n = 0;
        for (int s = 1; s <= 6; ++s) n += UserData::GetItemNumber(s) != 0 ? 1 : 0;
        return n;
    }
    GameHarness h;
    GameManager* gm = nullptr;
};

}  // namespace game::test
