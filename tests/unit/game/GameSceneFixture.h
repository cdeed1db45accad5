// A booted game scene for the tests of this folder.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/UserData.h"
#include "game/GameManager.h"
#include "runtime/Label.h"
#include "runtime/Object.h"
#include "tests/support/GameHarness.h"

namespace game::test {

// Base of the scene fixtures in this folder. A test calls Start, then usually Enter, Open, taps
// and Close; these step enough frames for the change to finish. ASSERTs inside the helpers end the
// helper alone, so a test runs on after such a failure.
class GameScene : public ::testing::Test {
  protected:
    /// Boots into the game scene and runs until the first room view has activated.
    void Start(bool tutorialSeen = true) {
        // Must be stored before Boot, or the tutorial pop-up opens and blocks the buttons.
        if (tutorialSeen) UserData::SetFlag("TutorialFinish", true);
        h.Boot("GameScene");
        h.Step(40);
        // The scene owns the manager. A test that leaves the scene and returns has to look it up
        // again.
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
        // A closed view can still be in the list while it waits for destruction, so it is passed
        // over.
        for (auto& c : container->children()) {
            if (!c->destroyPending()) return c.get();
        }
        return nullptr;
    }
    // Counts the filled slots among 1 to 6; item number 0 means an empty slot.
    int Occupied() {
        int n = 0;
        for (int s = 1; s <= 6; ++s) n += UserData::GetItemNumber(s) != 0 ? 1 : 0;
        return n;
    }
    // Goes to a room directly, past the arrows and their lock, and builds it anew even if it is
    // the current one.
    void Enter(int room) {
        UserData::nowRoomNumber = room;
        gm->ChangeRoom(room);
        h.Step(50);
    }
    void Open(const char* detail) {
        // Opens the detail without a tap, so it works even where the room's own object would lead
        // elsewhere.
        gm->ShowDetail(detail);
        h.Step(50);
        ASSERT_NE(View(gm->detail), nullptr) << detail;
    }
    // Closing rebuilds the room, so object pointers taken from it before are out of date
    // afterwards.
    void Close() {
        UserData::isDetail = true;
        gm->HideDetail();
        h.Step(50);
    }
    rt::Object* InRoom(const std::string& n) {
        return View(gm->room) ? View(gm->room)->findDeep(n) : nullptr;
    }
    rt::Object* InDetail(const std::string& n) {
        return View(gm->detail) ? View(gm->detail)->findDeep(n) : nullptr;
    }
    // Null counts as inactive, so a false result can also mean that no object has that name.
    bool Active(rt::Object* o) { return o && o->activeInHierarchy(); }
    void TapRoom(const std::string& n, int wait = 4) {
        rt::Object* o = InRoom(n);
        ASSERT_TRUE(Active(o)) << n;
        h.Tap(*o);
        h.Step(wait);
    }
    void TapDetail(const std::string& n, int wait = 4) {
        rt::Object* o = InDetail(n);
        ASSERT_TRUE(Active(o)) << n;
        h.Tap(*o);
        h.Step(wait);
    }
    // Takes the item without its pop-up and selects it with one click on its slot; a second click
    // would inspect it. The bag needs a free slot.
    void Hold(int item) {
        ASSERT_TRUE(gm->GetItem(item, false));
        for (int s = 1; s <= 6; ++s) {
            if (UserData::GetItemNumber(s) == item) gm->OnClickItemBag(s);
        }
    }
    bool InBag(int item) {
        for (int s = 1; s <= 6; ++s) {
            if (UserData::GetItemNumber(s) == item) return true;
        }
        return false;
    }
    // Empty when no text is showing, so comparing with "" checks that nothing was said.
    std::string Line() { return Shown("TextArea") ? gm->normalTapTM->text : ""; }
    std::string DetailName() { return View(gm->detail) ? View(gm->detail)->name() : ""; }
    bool Played(const std::string& clip) {
        for (auto& s : h.audio.starts()) {
            if (s.clip == clip) return true;
        }
        return false;
    }
    int Count(int item) {
        int n = 0;
        for (int s = 1; s <= 6; ++s) n += UserData::GetItemNumber(s) == item ? 1 : 0;
        return n;
    }
    GameHarness h;
    GameManager* gm = nullptr;
};

}  // namespace game::test
