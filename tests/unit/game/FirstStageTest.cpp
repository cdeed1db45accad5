// Corridor, waiting room, passage and their puzzles on the real templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Label.h"
#include "runtime/SpriteRenderer.h"
#include "tests/unit/game/GameSceneFixture.h"

namespace game::test {
namespace {

// Fixture for the early rooms. SetUp boots the scene with the tutorial already seen, so a test
// starts in room 1 with no pop-up and goes on with Enter and Open.
class FirstStage : public GameScene {
  protected:
    void SetUp() override { Start(); }
    // Hides the two-argument TapRoom of GameScene: no frames run after the tap, so a test that
    // waits for a room change has to step them itself. A failed ASSERT ends this helper and not
    // the calling test.
    void TapRoom(const std::string& n) {
        rt::Object* o = InRoom(n);
        ASSERT_TRUE(Active(o)) << n;
        h.Tap(*o);
    }
    // Counts the events recorded since boot whose name matches exactly; nothing resets the list
    // between steps of a test.
    int Events(const std::string& name) {
        int n = 0;
        for (auto& e : h.analytics.events) n += e.name == name ? 1 : 0;
        return n;
    }
};

TEST_F(FirstStage, CorridorDoorBeforeAndAfterTheGhost) {
    Enter(2);
    EXPECT_TRUE(Active(InRoom("DoorClose")));
    EXPECT_FALSE(Active(InRoom("Ghost")));
    TapRoom("DoorClose");
    // The tap only starts the room change; these 50 frames let it finish before the number is
    // read.
    h.Step(50);
    EXPECT_EQ(UserData::nowRoomNumber, 4) << "the closed door always leads to the passage";
    UserData::SetFlag("GetItemHandLight", true);
    // Entering twice shows that an unfinished ghost scene is not used up: the second showing still
    // has the open door and the ghost, because the end flag is not yet set.
    for (int visit = 0; visit < 2; ++visit) {
        Enter(2);
        EXPECT_TRUE(Active(InRoom("DoorOpen"))) << "visit " << visit;
        EXPECT_TRUE(Active(InRoom("Ghost")));
    }
    h.Step(300);  // the ghost scene plays to its end
    EXPECT_TRUE(UserData::GetFlag("Room2GhostAnimationEnd"));
    // The arrows do nothing while isAnimation is true, so the scene has to clear it at its end or
    // the player would be stuck in the corridor.
    EXPECT_FALSE(UserData::isAnimation);
    EXPECT_TRUE(Shown("LeftButton") && Shown("RightButton"));
    // The item flag is still set here. It is Room2GhostAnimationEnd that now brings back the
    // closed door and removes the ghost.
    Enter(2);
    EXPECT_TRUE(Active(InRoom("DoorClose")));
    EXPECT_FALSE(Active(InRoom("Ghost")));
}

TEST_F(FirstStage, CorridorIsCountedOnEveryShowing) {
    // Boot shows room 1, so the count of "Room2" starts at zero. Entering adds one, and Close adds
    // the other by building the room again.
    Enter(2);
    Open("Safe");
    Close();
    EXPECT_EQ(Events("Room2"), 2) << "the entry and the rebuild after the detail";
}

TEST_F(FirstStage, SafeCannotBeReopenedOnceEmptied) {
    // The flag is stored before Enter because the views choose what to draw from the store when
    // they are built.
    UserData::SetFlag("UseItemSafeKey", true);
    Enter(2);
    Open("Safe");
    TapDetail("Pliers");
    EXPECT_TRUE(UserData::GetFlag("GetItemPliers"));
    gm->HideTapText();
    Close();
    h.Step(20);
    // TapRoom asserts that the object is active, so the test shows two things: the tap target is
    // still there after the safe is emptied, and it no longer opens a detail.
    TapRoom("Safe");
    h.Step(50);
    EXPECT_EQ(View(gm->detail), nullptr);
}

TEST_F(FirstStage, WaterTankNailsBoardAndGloves) {
    Enter(2);
    Open("WaterTank");
    h.Step(20);
    // The wait of 70 frames after each tap outlasts the guard against repeated taps on one object;
    // with a short wait the second tap on the same object could be swallowed.
    TapDetail("Nail", 70);
    EXPECT_EQ(Line(), "板が釘でがっちり打ち付けられているにゃ")
        << "the nails take the board's taps";
    gm->HideTapText();
    // The same nail is tapped again, now with item 10 selected, so the selected item alone turns
    // the refusal into progress.
    Hold(10);
    TapDetail("Nail", 70);
    EXPECT_TRUE(UserData::GetFlag("UseItemBar"));
    TapDetail("Close", 70);
    EXPECT_TRUE(UserData::GetFlag("WaterTankOpen"));
    TapDetail("Open", 70);
    EXPECT_EQ(Line(), "水が濁っていて素手では触りたくないにゃ");
    gm->HideTapText();
    Hold(9);
    TapDetail("Open", 70);
    EXPECT_TRUE(UserData::GetFlag("GetItemTweezers"));
    // Items 10 and 9 have left the bag on use. Had either stayed in slot 1, number 11 could not be
    // there.
    EXPECT_EQ(UserData::GetItemNumber(1), 11);
}

TEST_F(FirstStage, RightBoxBarsWrapAndAPushAfterTheSolutionCloses) {
    UserData::SetFlag("UseItemButtonRed", true);
    UserData::SetFlag("UseItemButtonGreen", true);
    Enter(2);
    Open("RightBoxQuest");
    h.Step(20);
    // Reads the drawn height of a bar. The detail must be open, as the looked-up object is used
    // without a null check.
    auto barY = [&](int n) { return InDetail("Bar" + std::to_string(n))->transform().position.y; };
    EXPECT_FLOAT_EQ(barY(2), -165);
    // A bar has four positions and each push moves it on by one: 1, 2, 3, 4 and back to 1. The
    // next push gives 2, drawn 100 higher, at -65 instead of -165.
    for (int i = 0; i < 4; ++i) TapDetail("Button2");
    EXPECT_EQ(UserData::GetRightBoxQuestAnswer(2), 1) << "four pushes come back round";
    TapDetail("Button2");
    EXPECT_FLOAT_EQ(barY(2), -65);
    for (int i = 0; i < 3; ++i) TapDetail("Button2");  // back to 1
    // Counting from 1, three pushes bring bar 1 to 4 and two bring bar 3 to 3, with bar 2 back at
    // 1. The setting is still wrong until Button4 moves bar 4 to 2, and that push itself solves
    // it; there is no separate confirm button.
    for (int i = 0; i < 3; ++i) TapDetail("Button1");
    for (int i = 0; i < 2; ++i) TapDetail("Button3");
    EXPECT_FALSE(UserData::GetFlag("RightBoxQuestClear"));
    TapDetail("Button4");
    EXPECT_TRUE(UserData::GetFlag("RightBoxQuestClear"));
    gm->HideTapText();
    // Earlier pushes made sounds of their own, so the record is emptied to leave just what the
    // closing push starts.
    h.audio.clearStarts();
    TapDetail("Button2", 50);
    EXPECT_EQ(View(gm->detail), nullptr) << "a push after the solution closes the view";
    for (auto& s : h.audio.starts()) EXPECT_NE(s.clip, "pyoko") << "without a sound";
}

TEST_F(FirstStage, KeyNeedsTheCushionAsideAndTheCushionComesBack) {
    Enter(3);
    h.Step(20);
    // The key is present and active, but a tap at its place does not take it while the cushion is
    // there.
    TapRoom("Key");
    EXPECT_FALSE(UserData::GetFlag("GetItemSafeKey"));
    TapRoom("CushionLeft");
    h.Step(40);
    EXPECT_NEAR(InRoom("CushionLeft")->transform().position.y, 100, 1e-3);
    // Leaving and coming back builds room 3 anew, which clears CushionMove and puts the cushion
    // back at height 0. The move lasts for one showing.
    Enter(2);
    Enter(3);
    EXPECT_FALSE(UserData::GetFlag("CushionMove"));
    EXPECT_FLOAT_EQ(InRoom("CushionLeft")->transform().position.y, 0);
}

TEST_F(FirstStage, CutCushionIgnoresFurtherScissorsAndTheMemoClosesToTheRoom) {
    UserData::SetFlag("UseItemScissors", true);
    Enter(3);
    Open("Cushion");
    // Item 3 is selected on purpose: the tap would use it if the cushion still accepted it. It
    // stays in slot 1 and no line appears.
    Hold(3);
    TapDetail("Cushion", 10);
    EXPECT_EQ(UserData::GetItemNumber(1), 3) << "the cut cushion takes nothing";
    EXPECT_FALSE(Shown("TextArea"));
    // Opening the memo from the cushion replaces the detail instead of stacking on it, which is
    // why closing it later leaves no detail at all.
    TapDetail("Memo", 50);
    ASSERT_NE(View(gm->detail), nullptr);
    EXPECT_EQ(View(gm->detail)->name(), "Detail_Memo(Clone)");
    h.Step(20);
    TapDetail("ButtonBatsu", 50);
    EXPECT_EQ(View(gm->detail), nullptr) << "the memo closes to the room, not to the cushion";
}

TEST_F(FirstStage, PadlockWheelsWrapAWrongCodeResetsAndTheSolutionOpensTheBox) {
    Enter(3);
    Open("MedicineBoxKeyQuest");
    h.Step(20);
    // Gives the name of the sprite a wheel shows, which ends in its digit, so the drawing can be
    // compared with the stored answer.
    auto digit = [&](int n) {
        return InDetail("Panel" + std::to_string(n))
            ->getComponent<rt::SpriteRenderer>()
            ->sprite->name;
    };
    for (int i = 0; i < 10; ++i) TapDetail("Panel1");
    EXPECT_EQ(UserData::GetMedicineBoxKeyQuestAnswer(1), 0) << "ten turns bring a wheel back";
    // The wheels are set to 9, 7, 4, one off the solution in the last digit, so a check that
    // ignored the third wheel would be caught.
    for (int i = 0; i < 9; ++i) TapDetail("Panel1");
    for (int i = 0; i < 7; ++i) TapDetail("Panel2");
    for (int i = 0; i < 4; ++i) TapDetail("Panel3");
    EXPECT_EQ(digit(3), "DetailMedicineBoxKeyQuest_Number4");
    TapDetail("ButtonOK", 70);
    EXPECT_EQ(Line(), "ハズレにゃ");
    // A wrong code sets all three wheels back to 0, both in the store and on screen. The right
    // code must therefore be dialled from the start, not corrected by one turn.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(UserData::GetMedicineBoxKeyQuestAnswer(n), 0) << "also in the save";
        EXPECT_EQ(digit(n), "DetailMedicineBoxKeyQuest_Number0");
    }
    gm->HideTapText();
    for (int i = 0; i < 9; ++i) TapDetail("Panel1");
    for (int i = 0; i < 7; ++i) TapDetail("Panel2");
    for (int i = 0; i < 3; ++i) TapDetail("Panel3");
    // With 9, 7, 3 on the wheels the lock stays shut however long one waits: the code is judged
    // when ButtonOK is tapped, unlike the bars of the right box.
    h.Step(70);
    EXPECT_TRUE(Active(InDetail("ShackleClosed")));
    TapDetail("ButtonOK", 70);
    EXPECT_TRUE(UserData::GetFlag("MedicineBoxKeyQuestClear"));
    EXPECT_TRUE(Active(InDetail("ShackleOpen"))) << "the shackle springs open with the answer";
    EXPECT_FALSE(Active(InDetail("ShackleClosed")));
    gm->HideTapText();
    h.audio.clearStarts();
    TapDetail("Panel1");
    EXPECT_EQ(UserData::GetMedicineBoxKeyQuestAnswer(1), 9) << "the wheels no longer turn";
    EXPECT_TRUE(h.audio.starts().empty());
    // Once solved, the same button leads on to the box. The detail changes while Room3 stays the
    // room behind it.
    TapDetail("ButtonOK", 50);
    ASSERT_NE(View(gm->detail), nullptr);
    EXPECT_EQ(View(gm->detail)->name(), "Detail_MedicineBox(Clone)");
    EXPECT_EQ(View(gm->room)->name(), "Room3(Clone)");
}

// A solved lock is drawn solved on every later showing of its view.
TEST_F(FirstStage, SolvedLocksLookSolved) {
    // One row of the table: the flags in the store, the view to look at, and a pair of objects of
    // which the first must be active and the second not.
    struct Case {
        std::vector<const char*> flags;
        int room;
        const char* detail;  // nullptr: the room view itself
        const char* shown;
        const char* hidden;
    };
    // Rows for one lock follow its stages. The safe in room 2 is closed with no flag, open with
    // UseItemSafeKey, and empty once GetItemPliers is added.
    const std::vector<Case> cases = {
        {{}, 2, nullptr, "SafeClose", "SafeOpen"},
        {{"UseItemSafeKey"}, 2, nullptr, "SafeOpen", "SafeClose"},
        {{"UseItemSafeKey", "GetItemPliers"}, 2, nullptr, "SafeEmpty", "SafeOpen"},
        {{"UseItemSafeKey"}, 2, "Safe", "DoorOpen", "DoorClose"},
        {{}, 3, "MedicineBoxKeyQuest", "ShackleClosed", "ShackleOpen"},
        {{"MedicineBoxKeyQuestClear"}, 3, "MedicineBoxKeyQuest", "ShackleOpen", "ShackleClosed"},
        {{"MedicineBoxKeyQuestClear"}, 3, "Locker", "MedicineBoxKeyOpen", "MedicineBoxKeyQuest"},
    };
    for (const Case& c : cases) {
        // The store is wiped for each row so that flags of the row before cannot decide the
        // drawing.
        UserData::DeleteAll();
        for (const char* f : c.flags) UserData::SetFlag(f, true);
        Enter(c.room);
        if (c.detail) Open(c.detail);
        h.Step(5);
        // Looks in the detail or in the room, whichever the row names; some object names could
        // otherwise be searched for in the wrong view.
        auto find = [&](const char* n) { return c.detail ? InDetail(n) : InRoom(n); };
        const std::string where = c.detail ? c.detail : "room " + std::to_string(c.room);
        EXPECT_TRUE(Active(find(c.shown))) << where << ": " << c.shown;
        EXPECT_FALSE(Active(find(c.hidden))) << where << ": " << c.hidden;
        // Closes the detail so that the next row enters its room with none open.
        if (c.detail) Close();
    }
}

TEST_F(FirstStage, PassageInTheDarkAndTheTwoDoors) {
    Enter(4);
    h.Step(20);
    TapRoom("Darkness");
    EXPECT_EQ(Line(), "真っ暗で何も見えないにゃ");
    gm->HideTapText();
    UserData::SetFlag("UseItemHandLight", true);
    // The room is entered again after each flag is set, as the change in the store shows when the
    // view is built.
    Enter(4);
    h.Step(20);
    EXPECT_TRUE(Active(InRoom("Breaker2")));
    // Both doors are tapped before the wait. If either worked, the room number would change or a
    // detail would be open after 50 frames.
    TapRoom("DoorLeft");
    TapRoom("DoorRight");
    h.Step(50);
    EXPECT_EQ(UserData::nowRoomNumber, 4) << "no door works before the power is on";
    EXPECT_EQ(View(gm->detail), nullptr);
    UserData::SetFlag("SwitchChange", true);
    Enter(4);
    h.Step(20);
    EXPECT_FALSE(Active(InRoom("Darkness")));
    TapRoom("DoorRight");
    h.Step(50);
    ASSERT_NE(View(gm->detail), nullptr);
    EXPECT_EQ(View(gm->detail)->name(), "Detail_DoorKnob(Clone)");
    h.Step(20);
    // The locked door takes three steps: a bare tap gives the refusal, a tap with item 14 selected
    // unlocks, and a further tap goes through to room 9.
    TapDetail("DoorKnob", 70);
    EXPECT_EQ(Line(), "院長室には鍵がかかっているにゃ");
    gm->HideTapText();
    Hold(14);
    TapDetail("DoorKnob", 70);
    EXPECT_TRUE(UserData::GetFlag("UseItemDoctorOfficeKey"));
    gm->HideTapText();
    TapDetail("DoorKnob", 60);
    EXPECT_EQ(UserData::nowRoomNumber, 9);
    EXPECT_EQ(View(gm->detail), nullptr) << "closing and changing the room end with no detail open";
    // With UseItemDoctorOfficeKey stored, the door skips the knob detail that it opened before.
    Enter(4);
    h.Step(20);
    TapRoom("DoorRight");
    h.Step(50);
    EXPECT_EQ(UserData::nowRoomNumber, 9) << "once unlocked the door leads straight through";
}

TEST_F(FirstStage, BreakerSecondTapSaysThePowerIsOn) {
    UserData::SetFlag("UseItemHandLight", true);
    Enter(4);
    Open("Breaker");
    h.Step(20);
    // The first tap turns the power on and swaps the two switch drawings. The wait lets the second
    // tap on the same object count.
    TapDetail("SwitchBase", 70);
    EXPECT_TRUE(UserData::GetFlag("SwitchChange"));
    EXPECT_TRUE(Active(InDetail("SwitchON")));
    EXPECT_FALSE(Active(InDetail("SwitchOFF")));
    gm->HideTapText();
    TapDetail("SwitchBase", 70);
    EXPECT_EQ(Line(), "もう電気はついているにゃ");
}

}  // namespace
}  // namespace game::test
