/*
 * Tests the navigation of the game scene: booting, tutorial, arrows, the trip to the hint scene
 * and interstitials. A test boots through GameScene::Start, then calls the click handlers of
 * GameManager or taps the real buttons, and reads the outcome from the static UserData, the shown
 * objects and the harness's records of sounds and ads. State stored before Start is what the scene
 * sees while starting, so the place of a write relative to Start matters. Room changes and the
 * button lock take time, so frames are stepped between presses.
 */
#include "game/GameManager.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/BlackOutController.h"
#include "runtime/Label.h"
#include "tests/unit/game/GameSceneFixture.h"

namespace game::test {
namespace {

TEST_F(GameScene, NewGameOpensTheReceptionWithLeftAndRight) {
    Start();
    EXPECT_EQ(UserData::nowRoomNumber, 1);
    ASSERT_NE(View(gm->room), nullptr);
    EXPECT_EQ(View(gm->room)->name(), "Room1(Clone)");
    EXPECT_TRUE(Shown("LeftButton"));
    EXPECT_TRUE(Shown("RightButton"));
    // Room 1 has nothing below it; DownMap shows that pressing Down there stays in room 1.
    EXPECT_FALSE(Shown("DownButton"));
    EXPECT_TRUE(UserData::GetFlag("GameStart"));
    EXPECT_EQ(gm->roomNameTM->text, "受付");
}

TEST_F(GameScene, TutorialOpensOnAFirstGameOnly) {
    // False leaves TutorialFinish unset, which makes the scene open the tutorial by itself.
    Start(false);
    EXPECT_TRUE(UserData::showPopup);
    ASSERT_NE(View(gm->popup), nullptr);
    EXPECT_EQ(View(gm->popup)->name(), "Popup_Tutorial1(Clone)");
    h.Step(30);
    rt::Object* backdrop = View(gm->popup)->find("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    // A tap beside the pages ends the whole tutorial: the flag is stored, so it counts as seen
    // even though the second page was not opened.
    h.Tap(*backdrop);
    h.Step();
    EXPECT_TRUE(UserData::GetFlag("TutorialFinish"));
    EXPECT_FALSE(UserData::showPopup);
    EXPECT_EQ(View(gm->popup), nullptr);
}

TEST_F(GameScene, TutorialNextShowsTheSecondPage) {
    Start(false);
    h.Step(30);
    rt::Object* next = View(gm->popup)->find("Tutorial1/NextButton");
    ASSERT_NE(next, nullptr);
    h.Tap(*next);
    // Both pages live in one pop-up and trade their active state. Turning the page does not store
    // TutorialFinish.
    EXPECT_FALSE(View(gm->popup)->find("Tutorial1")->activeSelf());
    EXPECT_TRUE(View(gm->popup)->find("Tutorial2")->activeSelf());
    EXPECT_FALSE(UserData::GetFlag("TutorialFinish"));
}

TEST_F(GameScene, ReturningFromTheHintSceneKeepsTheRoom) {
    Start();
    TapUi("RightButton");
    h.Step(45);  // the room change and the 0.7 s button lock
    ASSERT_EQ(UserData::nowRoomNumber, 2);
    TapUi("HintButton");
    h.Step(40);
    ASSERT_EQ(h.engine().sceneName(), "HintScene");
    // IsHint marks the trip. It is set while the hint scene is up and cleared after the return; a
    // boot without it goes to room 1, as ContinuedGameStartsInRoomOne shows.
    EXPECT_TRUE(UserData::GetFlag("IsHint"));
    rt::Object* back = h.engine().world().find("HintManager/Canvas/BackButton");
    ASSERT_NE(back, nullptr);
    h.Tap(*back);
    h.Step(40);
    ASSERT_EQ(h.engine().sceneName(), "GameScene");
    // The game scene was loaded anew, so the earlier pointer belongs to a scene that is gone and
    // has to be looked up again.
    gm = GameManager::Find(&h.engine());
    EXPECT_EQ(UserData::nowRoomNumber, 2);
    ASSERT_NE(View(gm->room), nullptr);
    EXPECT_EQ(View(gm->room)->name(), "Room2(Clone)");
    EXPECT_FALSE(UserData::GetFlag("IsHint"));
}

TEST_F(GameScene, TheHintVisitCountStopsAtTheEndOfItsRange) {
    Start();
    // Written after Start, because starting with a high count shows an ad and sets the count to 0.
    // One more visit would take a signed 32-bit count past its end, so it must stay where it is.
    UserData::SetInt("showHintCount", INT32_MAX);
    TapUi("HintButton");
    h.Step(40);
    ASSERT_EQ(h.engine().sceneName(), "HintScene");
    EXPECT_EQ(UserData::GetInt("showHintCount"), INT32_MAX);
}

TEST_F(GameScene, ContinuedGameStartsInRoomOne) {
    // Set before boot, as if left over from earlier play, to show that the start does not trust
    // it.
    UserData::nowRoomNumber = 7;
    Start();
    EXPECT_EQ(UserData::nowRoomNumber, 1);
}

// The code given to SetArrow, whether a detail is open, and which of the three arrows must then
// show.
struct ArrowCase {
    const char* code;
    bool detail;
    bool left, right, down;
};

TEST_F(GameScene, SetArrowTable) {
    Start();
    // In a room the code picks the arrows: "BL" gives left and down. In a detail left and right
    // are off whatever the code, and Down shows unless the code is "N", so "LR" there gives Down
    // alone.
    const ArrowCase cases[] = {
        {"L", false, true, false, false}, {"R", false, false, true, false},
        {"LR", false, true, true, false}, {"BL", false, true, false, true},
        {"BR", false, false, true, true}, {"A", false, true, true, true},
        {"B", false, false, false, true}, {"N", false, false, false, false},
        {"N", true, false, false, false}, {"", true, false, false, true},
        {"LR", true, false, false, true},
    };
    // The rows run on one scene, so they also prove that arrows are switched off: "A" lights all
    // three and the "B" after it must leave just Down.
    for (auto& c : cases) {
        UserData::isDetail = c.detail;
        gm->SetArrow(c.code);
        EXPECT_EQ(Shown("LeftButton"), c.left) << c.code << " detail " << c.detail;
        EXPECT_EQ(Shown("RightButton"), c.right) << c.code << " detail " << c.detail;
        EXPECT_EQ(Shown("DownButton"), c.down) << c.code << " detail " << c.detail;
        EXPECT_TRUE(Shown("ArrowButton"));
    }
    // An unknown code (or the empty one) in a room leaves the arrows as they were.
    UserData::isDetail = false;
    // All three arrows are lit first, so a code that wrongly hid one would be seen.
    gm->SetArrow("A");
    gm->SetArrow("");
    gm->SetArrow("X");
    EXPECT_TRUE(Shown("LeftButton") && Shown("RightButton") && Shown("DownButton"));
}

TEST_F(GameScene, DownMap) {
    Start();
    // Pairs of start and target. Rooms 3 and 1 lead nowhere, yet the press still makes its sound.
    const std::pair<int, int> moves[] = {{4, 2}, {6, 4}, {9, 4}, {11, 10}, {3, 3}, {1, 1}};
    for (auto [from, to] : moves) {
        // Just the number is set, without building that room, since the handler goes by the
        // number. isDetail is cleared because in a detail the same button closes the detail.
        UserData::nowRoomNumber = from;
        UserData::isDetail = false;
        h.audio.clearStarts();
        gm->OnClickDownButton();
        EXPECT_EQ(UserData::nowRoomNumber, to) << "from " << from;
        EXPECT_FALSE(h.audio.starts().empty()) << "the press sound plays in room " << from;
        h.Step(45);  // transition and button lock
    }
}

TEST_F(GameScene, SecondArrowPressWithinPointSevenSecondsIsIgnored) {
    Start();
    gm->OnClickRightButton();
    EXPECT_EQ(UserData::nowRoomNumber, 2);
    BlackOutController::ForceDisable();  // take the black-out guard out of the way
    // At 60 frames a second 0.7 s is 42 frames: 30 are too few, and the further 13 make 43, just
    // past the lock.
    h.Step(30);
    gm->OnClickLeftButton();
    EXPECT_EQ(UserData::nowRoomNumber, 2) << "locked for 0.7 s";
    h.Step(13);
    BlackOutController::ForceDisable();
    gm->OnClickLeftButton();
    EXPECT_EQ(UserData::nowRoomNumber, 1);
}

TEST_F(GameScene, ButtonsAreInertDuringBlackOutPopupAndAnimation) {
    Start();
    // A named state with the functions that switch it on and off, so that each state is shown to
    // block the buttons alone.
    struct Guard {
        const char* name;
        std::function<void()> on, off;
    };
    const Guard guards[] = {
        {"black-out", [] { BlackOutController::DirectBlack(); },
         [] { BlackOutController::ForceDisable(); }},
        {"pop-up", [] { UserData::showPopup = true; }, [] { UserData::showPopup = false; }},
        {"animation", [] { UserData::isAnimation = true; }, [] { UserData::isAnimation = false; }},
    };
    for (auto& g : guards) {
        g.on();
        h.audio.clearStarts();
        gm->OnClickRightButton();
        gm->OnClickLeftButton();
        gm->OnClickDownButton();
        gm->OnClickHintButton();
        EXPECT_EQ(UserData::nowRoomNumber, 1) << g.name;
        // The silence matters as much as the room number: Down in room 1 would stay in room 1
        // anyway, but unguarded it would play the press sound.
        EXPECT_TRUE(h.audio.starts().empty()) << g.name << ": no sound";
        EXPECT_EQ(h.engine().sceneName(), "GameScene");
        g.off();
        h.Step();
    }
}

TEST_F(GameScene, HintVisitsAndReturnsFromBackgroundShowInterstitials) {
    // Stored before Start, as the count is looked at while the scene starts. Three visits give one
    // ad and the count begins again at 0.
    UserData::SetInt("showHintCount", 3);
    Start();
    EXPECT_EQ(h.ads.interstitials, 1);
    EXPECT_EQ(UserData::GetInt("showHintCount"), 0);
    UserData::SetFlag("pause", true);
    // A return is handled within one frame. A count of 2 shows nothing and 3 shows the ad and goes
    // back to 0, while the pause flag is cleared in the first case too.
    UserData::SetInt("PausedCount", 2);
    h.Step();
    EXPECT_EQ(h.ads.interstitials, 1) << "the second return only clears the flag";
    EXPECT_FALSE(UserData::GetFlag("pause"));
    UserData::SetFlag("pause", true);
    UserData::SetInt("PausedCount", 3);
    h.Step();
    EXPECT_EQ(h.ads.interstitials, 2);
    EXPECT_EQ(UserData::GetInt("PausedCount"), 0);
}

}  // namespace
}  // namespace game::test
