// The hidden room (room 11), its safe and tray details, the safe's dial lock and the star paper,
// on the real templates.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/DetailSafe2QuestController.h"
#include "game/Items.h"
#include "runtime/Label.h"
#include "tests/unit/game/GameSceneFixture.h"

namespace game::test {
namespace {

// Fixture for room 11. Its tests often write flags or dial values straight to the store and then
// enter or open a view, since the views take their state from there when built. Tests that need a
// restart or another language create their own harness instead.
class HiddenRoom : public GameScene {
  protected:
    void SetUp() override { Start(); }
    // Hides the Enter of the base class to make room 11 the default; the steps are the same.
    void Enter(int room = 11) {
        UserData::nowRoomNumber = room;
        gm->ChangeRoom(room);
        h.Step(50);
    }
    int CountInBag(int item) {
        int n = 0;
        for (int s = 1; s <= 6; ++s) n += UserData::GetItemNumber(s) == item ? 1 : 0;
        return n;
    }
    // Counts the plays of one clip since the last clearStarts, where Played would only tell
    // whether there was one.
    int Starts(const std::string& clip) {
        int n = 0;
        for (auto& s : h.audio.starts()) n += s.clip == clip ? 1 : 0;
        return n;
    }
    // Taking an item can leave both a line and a pop-up open. Both are put away so that the next
    // tap reaches the view.
    void CloseLine() {
        gm->HideTapText();
        gm->HidePopup();
        h.Step(2);
    }

    // The dial lock.
    void OpenLock() {
        // Enters the room again each time, so the lock is built from what the store holds now.
        // Write answers and flags before this call.
        Enter();
        Open("Safe2Quest");
        h.Step(20);
    }
    float Angle(int dial) {
        rt::Object* o = InDetail("Dial" + std::to_string(dial));
        // NaN fails every comparison, so a missing dial fails the test's check without a crash.
        return o ? o->transform().rotation : NAN;
    }
    void TapDial(int dial, int times = 1) {
        // Five frames between taps is less than a turn takes, so several taps in a row also show
        // that a dial need not come to rest before it is tapped again.
        for (int i = 0; i < times; ++i) TapDetail("Dial" + std::to_string(dial), 5);
    }
    /// Turns dial `dial` from `from` to `to` (values 1–8), clockwise.
    void SetDial(int dial, int from, int to) { TapDial(dial, (to - from + 8) % 8); }
};

// Dials 1–4 of the solution (element 0 unused): upper right, down, right, left.
constexpr std::array<int, 5> kSolution{0, 2, 5, 3, 7};

// The angle a dial shows for a value: up at 0°, each value an eighth further clockwise.
float AngleOf(int value) {
    // Clockwise is negative, so 1 gives 0, 4 gives -135 and 8 gives -315. A dial that has turned
    // may stand a whole turn away from this, so many checks compare by std::remainder.
    return -45.f * static_cast<float>(value - 1);
}

TEST_F(HiddenRoom, FirstVisitIsRecordedOnceAndTheOnlyWayOutLeadsToTheOffice) {
    EXPECT_FALSE(UserData::GetFlag("VisitRoom11"));
    Enter();
    EXPECT_TRUE(UserData::GetFlag("VisitRoom11")) << "the hint scene moves on";
    EXPECT_FALSE(Shown("LeftButton"));
    EXPECT_FALSE(Shown("RightButton"));
    EXPECT_TRUE(Shown("DownButton"));
    // A later visit leaves the store as it found it (the pillow's flag is cleared anyway).
    const std::vector<std::string> kFlags = {"VisitRoom11",   "GetItemMemoStar", "GetItemBlood",
                                             "GetItemDriver", "GetItemLiquor",   "SafeQuestClear",
                                             "PillowMove"};
    // The snapshot is taken after leaving the room, so just the second visit lies between it and
    // the comparison.
    Enter(1);
    std::vector<bool> before;
    for (const auto& f : kFlags) before.push_back(UserData::GetFlag(f));
    const int items = UserData::GetInt("ItemCount");
    Enter();
    for (std::size_t i = 0; i < kFlags.size(); ++i)
        EXPECT_EQ(UserData::GetFlag(kFlags[i]), before[i]) << kFlags[i];
    EXPECT_EQ(UserData::GetInt("ItemCount"), items);
    // Down is the one arrow shown here, and it leads to room 10.
    TapUi("DownButton");
    h.Step(45);
    EXPECT_EQ(UserData::nowRoomNumber, 10);
}

TEST_F(HiddenRoom, PillowSlidesOffThePaperAndIsBackOnEveryShowing) {
    Enter();
    // The paper is active although covered, so what keeps it from being taken is the pillow above
    // it and not its own state.
    ASSERT_TRUE(Active(InRoom("Memo")));
    // A tap on the paper's place reaches the pillow lying over it.
    TapRoom("Memo");
    EXPECT_FALSE(InBag(Item::kStarPaper)) << "the pillow lies over the paper";
    EXPECT_TRUE(UserData::GetFlag("PillowMove"));
    // With the 4 frames of TapRoom this is 19 frames into the slide; the 30 below bring it to 49,
    // when the pillow must have stopped.
    h.Step(15);
    const float halfway = InRoom("Pillow")->transform().position.y;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 100) << "it slides, it does not jump";
    h.Step(30);
    EXPECT_FLOAT_EQ(InRoom("Pillow")->transform().position.y, 100);
    EXPECT_FLOAT_EQ(InRoom("Pillow")->transform().position.x, 0);
    // Opening and closing a detail rebuilds the room: the pillow lies on the paper again.
    Open("Tray");
    Close();
    EXPECT_FLOAT_EQ(InRoom("Pillow")->transform().position.y, 0);
    EXPECT_FALSE(UserData::GetFlag("PillowMove"));
    // Each tap waits long enough for a full slide. The pillow has a fixed target, so a second tap
    // does not add another 100.
    TapRoom("Pillow", 40);
    TapRoom("Pillow", 40);
    EXPECT_FLOAT_EQ(InRoom("Pillow")->transform().position.y, 100) << "a second tap: same place";
    Enter(1);
    Enter();
    EXPECT_FLOAT_EQ(InRoom("Pillow")->transform().position.y, 0);
    EXPECT_FALSE(UserData::GetFlag("PillowMove"));
}

TEST_F(HiddenRoom, PaperBloodBagAndScrewdriverAreTakenOnceEach) {
    // One item to take: where it lies, the object to tap, and the item number, flag and line that
    // must follow.
    struct Take {
        const char* name;
        const char* detail;  // "" for the room itself
        const char* object;
        int item;
        const char* flag;
        const char* line;
    };
    const Take kTakes[] = {
        {"paper", "", "Memo", Item::kStarPaper, "GetItemMemoStar", "五芒星の紙を手に入れた"},
        {"blood bag", "", "Blood", Item::kBloodBag, "GetItemBlood", "輸血パックを手に入れた"},
        {"screwdriver", "Tray", "Driver", Item::kScrewdriver, "GetItemDriver",
         "ドライバーを手に入れた"},
    };
    // The rows share one scene and one bag, so items taken earlier stay in it while later ones are
    // taken.
    for (const Take& t : kTakes) {
        SCOPED_TRACE(t.name);
        Enter();
        const bool inRoom = std::string(t.detail).empty();
        if (inRoom) {
            // The pillow is moved for both items of the room; without this a tap on the paper
            // would reach the pillow.
            TapRoom("Pillow", 40);
        } else {
            Open(t.detail);
        }
        // Looks the object up afresh at each use, because entering or reopening builds a new view
        // and the old pointer would be stale.
        auto find = [&](const std::string& n) { return inRoom ? InRoom(n) : InDetail(n); };
        rt::Object* o = find(t.object);
        ASSERT_TRUE(Active(o));
        h.Tap(*o);
        h.Step(4);
        EXPECT_TRUE(InBag(t.item));
        EXPECT_TRUE(UserData::GetFlag(t.flag));
        EXPECT_EQ(Line(), t.line);
        EXPECT_FALSE(Active(find(t.object))) << "gone at once";
        CloseLine();
        if (!inRoom) Close();
        // The new showing is built from the store, so it proves that the flag keeps the item away,
        // not just the hidden object of the old view.
        Enter();
        if (!inRoom) Open(t.detail);
        EXPECT_FALSE(Active(find(t.object))) << "and still gone on the next showing";
        if (!inRoom) Close();
        EXPECT_EQ(CountInBag(t.item), 1);
    }
}

TEST_F(HiddenRoom, TheVentAnswersThroughThePointerPath) {
    Enter();
    // Tapped as a player would, so the vent must also be reachable under the pointer, not merely
    // have a handler.
    TapRoom("Vent");
    EXPECT_EQ(Line(), "通気口だにゃ。ひゅうひゅう風の音がするにゃ");
}

TEST_F(HiddenRoom, AFullBagLeavesTheSakeInTheSafe) {
    // Six items fill slots 1 to 6, which leaves no room for the sake.
    for (int i = 1; i <= 6; ++i) ASSERT_TRUE(gm->GetItem(i, false));
    UserData::SetFlag("SafeQuestClear", true);
    Enter();
    Open("Safe2");
    TapDetail("Medicine");
    // The flag must stay unset when the bag is full. If it were stored, the sake would vanish from
    // the safe without being in the bag.
    EXPECT_FALSE(UserData::GetFlag("GetItemLiquor"));
    EXPECT_FALSE(InBag(Item::kSake));
    gm->HidePopup();
    h.Step(2);
    // Giving up item 1 frees one slot, and the same tap then succeeds.
    gm->LostItem(1);
    h.Step(70);  // past the guard against repeated taps on one object
    TapDetail("Medicine");
    EXPECT_TRUE(InBag(Item::kSake));
    EXPECT_TRUE(UserData::GetFlag("GetItemLiquor"));
}

TEST_F(HiddenRoom, SafeIsShutUntilTheDialsAreRightThenOpenUntilTheSakeIsTaken) {
    Enter();
    // Joins the names of all active safe drawings with "+". Comparing with one name thus checks
    // that this drawing shows and no other: two at once would give "SafeClose+SafeOpen".
    const auto shownSafe = [&] {
        std::string shown;
        for (const char* n : {"SafeClose", "SafeOpen", "SafeEmpty"})
            if (Active(InRoom(n))) shown += shown.empty() ? n : std::string("+") + n;
        return shown;
    };
    EXPECT_EQ(shownSafe(), "SafeClose");
    TapRoom("Safe", 50);
    ASSERT_EQ(DetailName(), "Detail_Safe2(Clone)");
    EXPECT_TRUE(Active(InDetail("DoorClose")));
    EXPECT_FALSE(Active(InDetail("DoorOpen")));
    EXPECT_FALSE(Active(InDetail("Medicine"))) << "the sake is out of reach behind the door";
    // The shut door leads from one detail to another, so isDetail has to stay true throughout;
    // otherwise the arrows of the room would come back.
    TapDetail("DoorClose", 50);
    EXPECT_EQ(DetailName(), "Detail_Safe2Quest(Clone)");
    EXPECT_TRUE(UserData::isDetail);
    Close();

    UserData::SetFlag("SafeQuestClear", true);
    // Going to another room and back rebuilds room 11, which then draws the safe from the new
    // flag.
    Enter(9);
    Enter();
    EXPECT_EQ(shownSafe(), "SafeOpen") << "the room shows the solved safe open, the sake inside";
    Open("Safe2");
    EXPECT_FALSE(Active(InDetail("DoorClose"))) << "the lock is no longer offered";
    EXPECT_TRUE(Active(InDetail("DoorOpen")));
    TapDetail("Medicine");
    EXPECT_TRUE(InBag(Item::kSake));
    EXPECT_TRUE(UserData::GetFlag("GetItemLiquor"));
    EXPECT_EQ(Line(), "御神酒を手に入れた");
    EXPECT_FALSE(Active(InDetail("Medicine")));
    EXPECT_TRUE(Active(InDetail("DoorOpen"))) << "the safe stays open, empty";
    CloseLine();
    Close();
    // Closing the detail is enough to update the room, because the room is built again and finds
    // the sake's flag.
    EXPECT_EQ(shownSafe(), "SafeEmpty");
    Open("Safe2");
    EXPECT_FALSE(Active(InDetail("Medicine")));
    EXPECT_EQ(CountInBag(Item::kSake), 1);
}

TEST_F(HiddenRoom, FreshDialsPointUpAndEightTapsBringADialRound) {
    OpenLock();
    for (int n = 1; n <= 4; ++n) {
        EXPECT_FLOAT_EQ(Angle(n), 0) << "dial " << n;
        // Opening the lock writes the starting value 1 to slots that had none, so later code reads
        // a position in the range 1 to 8.
        EXPECT_EQ(UserData::GetSafeQuestAnswer(n), 1) << "an unwritten slot is stored as up";
    }
    h.audio.clearStarts();
    // Runs to 9 so that the eighth tap is included: 9 stands for the step from 8 back to 1.
    for (int v = 2; v <= 9; ++v) {
        TapDetail("Dial3", 40);
        const int value = v > 8 ? 1 : v;
        EXPECT_EQ(UserData::GetSafeQuestAnswer(3), value);
        // The remainder by 360 treats angles a whole turn apart as equal: a difference of -360
        // gives 0.
        EXPECT_NEAR(std::remainder(Angle(3) - AngleOf(value), 360.f), 0, 0.01) << value;
    }
    // Exactly 0 and not -360: after a full round the dial rests at the plain angle of its value,
    // so turns do not add up.
    EXPECT_FLOAT_EQ(Angle(3), 0) << "back up";
    EXPECT_EQ(Starts("cutter"), 8) << "each tap turns with its sound";
    EXPECT_EQ(Line(), "") << "a wrong setting says nothing";
    EXPECT_FALSE(UserData::GetFlag("SafeQuestClear"));
}

TEST_F(HiddenRoom, TheStepFromEightToOneTurnsOnClockwise) {
    UserData::SetSafeQuestAnswer(2, 8);
    OpenLock();
    EXPECT_FLOAT_EQ(Angle(2), -315);
    // Taken 15 frames after the tap, while the dial is still moving. Turning back to 0 the long
    // way would pass above -315.
    TapDial(2);
    h.Step(10);
    // Clockwise is negative: on its way from -315 the dial passes below it, not back up to 0.
    const float mid = Angle(2);
    EXPECT_LT(mid, -315);
    EXPECT_GT(mid, -360);
    h.Step(40);
    EXPECT_NEAR(std::remainder(Angle(2), 360.f), 0, 0.01);
}

TEST_F(HiddenRoom, TheRightSettingOpensAtTheCompletingTapInAnyOrder) {
    // The solution without the unused first element, so dial d finds its target at index d - 1.
    const std::array<int, 4> kTarget{2, 5, 3, 7};
    // Each of the four dials is the last one in exactly one order, so each is shown to be able to
    // complete the solution.
    const std::vector<std::array<int, 4>> kOrders = {
        {1, 2, 3, 4}, {4, 3, 2, 1}, {2, 4, 1, 3}, {3, 1, 4, 2}};
    for (const auto& order : kOrders) {
        SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) +
                     std::to_string(order[2]) + std::to_string(order[3]));
        // Flag and dials are put back before the lock opens. Otherwise the setting solved in the
        // previous round would still be there.
        UserData::SetFlag("SafeQuestClear", false);
        for (int n = 1; n <= 4; ++n) UserData::SetSafeQuestAnswer(n, 1);
        OpenLock();
        for (int k = 0; k < 3; ++k) {
            const int d = order[k];
            SetDial(d, 1, kTarget[d - 1]);
        }
        const int last = order[3];
        // The last dial stops one short. Dial 4 goes to 6 with five taps; dial 1, whose target is
        // 2, stays at 1 and gets none.
        SetDial(last, 1, kTarget[last - 1] - 1);
        EXPECT_FALSE(UserData::GetFlag("SafeQuestClear")) << "one eighth short";
        EXPECT_EQ(Line(), "");
        EXPECT_FALSE(Active(InDetail("BaseCollider")));
        h.audio.clearStarts();
        rt::Object* dial = InDetail("Dial" + std::to_string(last));
        // Tapped directly with a single frame after it, since TapDial would step too far to see
        // the moment of judging.
        h.Tap(*dial);
        h.Step(1);
        EXPECT_TRUE(UserData::GetFlag("SafeQuestClear"));
        EXPECT_EQ(Line(), "正解にゃ");
        EXPECT_EQ(Starts("answer"), 1);
        EXPECT_TRUE(Active(InDetail("BaseCollider")));
        // The stored value decides, not the drawn angle: the flag is set while the dial is still
        // more than a degree from its place.
        EXPECT_GT(std::fabs(dial->transform().rotation - AngleOf(kTarget[last - 1])), 1)
            << "judged while the last dial is still turning";
        CloseLine();
        Close();
    }
}

TEST_F(HiddenRoom, WrongSettingsAreSilentAndKept) {
    // Near misses: one dial off by one, two dials swapped, every dial up.
    const std::vector<std::array<int, 4>> kSettings = {{2, 5, 3, 6}, {3, 5, 3, 7}, {5, 2, 3, 7},
                                                       {2, 5, 7, 3}, {1, 1, 1, 1}, {7, 3, 5, 2}};
    for (const auto& s : kSettings) {
        SCOPED_TRACE(std::to_string(s[0]) + std::to_string(s[1]) + std::to_string(s[2]) +
                     std::to_string(s[3]));
        // Set up one tap away from the setting, so that the setting is reached by a tap.
        for (int n = 1; n <= 4; ++n) UserData::SetSafeQuestAnswer(n, s[n - 1]);
        // Dial 4 starts one step back: for 6 it is 5, and for 1 it is 8, from which the tap wraps
        // round. The other dials already stand right, so one tap makes the setting.
        UserData::SetSafeQuestAnswer(4, s[3] == 1 ? 8 : s[3] - 1);
        OpenLock();
        h.audio.clearStarts();
        TapDial(4);
        h.Step(40);
        EXPECT_FALSE(UserData::GetFlag("SafeQuestClear"));
        EXPECT_EQ(Line(), "");
        EXPECT_EQ(Starts("cutter"), 1);
        // Just the turning sound may be heard; a sound for a wrong answer would raise the size to
        // 2.
        EXPECT_EQ(h.audio.starts().size(), 1u) << "no other sound";
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(UserData::GetSafeQuestAnswer(n), s[n - 1]) << "dial " << n << " kept";
            EXPECT_NEAR(std::remainder(Angle(n) - AngleOf(s[n - 1]), 360.f), 0, 0.01);
        }
        Close();
    }
    // Two eighths short: the first tap is wrong, the second, in the same view, is right.
    const std::array<int, 5> kTwoShort{0, 2, 5, 3, 5};
    // Dial 4 goes from 5 to 6 and then to 7. The values are judged at each tap, so a wrong one
    // does not lock the dials.
    for (int n = 1; n <= 4; ++n) UserData::SetSafeQuestAnswer(n, kTwoShort[n]);
    OpenLock();
    TapDial(4);
    EXPECT_FALSE(UserData::GetFlag("SafeQuestClear"));
    TapDial(4);
    EXPECT_TRUE(UserData::GetFlag("SafeQuestClear"));
}

TEST_F(HiddenRoom, DialsAreShownAsSavedAtOnceOnReopening) {
    OpenLock();
    // Three taps bring dial 1 to 4 and seven bring dial 3 to 8. Dial 2 is left alone as the
    // control.
    SetDial(1, 1, 4);
    SetDial(3, 1, 8);
    h.Step(40);
    Close();
    // From the frame the view activates in, the dials stand at their values, without a turn.
    gm->ShowDetail("Safe2Quest");
    // A value no dial takes. If the view never appears within the loop, it is still there at the
    // end and the checks fail.
    const float kUnset = 12345;
    float first1 = kUnset, first3 = kUnset;
    // Steps one frame at a time to catch the first frame in which the controller has loaded its
    // answers. A longer step would let a turn finish and hide it.
    for (int i = 0; i < 60 && first1 == kUnset; ++i) {
        h.Step(1);
        auto* v = View(gm->detail);
        auto* quest = v ? v->getComponent<DetailSafe2QuestController>() : nullptr;
        if (quest && quest->answer[1] == 4) {
            first1 = Angle(1);
            // Dial 3 is read in the same frame. At -315 it would have the longest way to go, had
            // it been turned from 0.
            first3 = Angle(3);
        }
    }
    EXPECT_FLOAT_EQ(first1, AngleOf(4));
    EXPECT_FLOAT_EQ(first3, AngleOf(8));
    EXPECT_FLOAT_EQ(Angle(2), 0);
}

TEST(HiddenRoomRestart, DialsAreKeptAndShownAtOnceAfterARestart) {
    // Declared outside the inner block so that the directory outlives both harnesses.
    TempDir dir;
    {
        // The first run ends with this block: its harness is destroyed before the second is
        // created on the same directory, so the values can only come from what was saved.
        GameHarness h(dir.path());
        UserData::SetFlag("TutorialFinish", true);
        h.Boot("GameScene");
        h.Step(40);
        GameManager* gm = GameManager::Find(&h.engine());
        ASSERT_NE(gm, nullptr);
        UserData::nowRoomNumber = 11;
        gm->ChangeRoom(11);
        h.Step(50);
        gm->ShowDetail("Safe2Quest");
        h.Step(60);
        rt::Object* dial = gm->detail->findDeep("Dial2");
        ASSERT_NE(dial, nullptr);
        // Three taps take dial 2 from 1 to 4, which the second run must find.
        for (int i = 0; i < 3; ++i) {
            h.Tap(*dial);
            h.Step(5);
        }
        h.Step(40);
        ASSERT_EQ(UserData::GetSafeQuestAnswer(2), 4);
    }
    GameHarness h(dir.path());
    // The tutorial flag is not set again, as it was saved in the first run along with the dials.
    h.Boot("GameScene");
    h.Step(40);
    GameManager* gm = GameManager::Find(&h.engine());
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(UserData::GetSafeQuestAnswer(2), 4);
    UserData::nowRoomNumber = 11;
    gm->ChangeRoom(11);
    h.Step(50);
    gm->ShowDetail("Safe2Quest");
    h.Step(60);
    rt::Object* dial = gm->detail->findDeep("Dial2");
    ASSERT_NE(dial, nullptr);
    EXPECT_FLOAT_EQ(dial->transform().rotation, AngleOf(4));
    EXPECT_FLOAT_EQ(gm->detail->findDeep("Dial1")->transform().rotation, 0);
}

TEST_F(HiddenRoom, DamagedSavedDialsShowUpAndTurnOnFromThere) {
    // Values above, below and far outside 1 to 8, and one at the upper edge that is still valid.
    UserData::SetSafeQuestAnswer(1, 9);
    UserData::SetSafeQuestAnswer(2, -4);
    UserData::SetSafeQuestAnswer(3, 1000000);
    UserData::SetSafeQuestAnswer(4, 8);
    OpenLock();
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FLOAT_EQ(Angle(n), 0) << "dial " << n;
        // The correction goes to the store as well as to the drawing, so the next tap counts from
        // 1 and gives 2.
        EXPECT_EQ(UserData::GetSafeQuestAnswer(n), 1) << "dial " << n << " put right";
    }
    EXPECT_FLOAT_EQ(Angle(4), AngleOf(8)) << "a sound value stays";
    TapDial(1);
    EXPECT_EQ(UserData::GetSafeQuestAnswer(1), 2);
}

TEST_F(HiddenRoom, CloseGoesToTheRoomBeforeTheSolutionAndToTheOpenSafeAfterIt) {
    OpenLock();
    h.audio.clearStarts();
    TapDetail("ButtonBatsu", 50);
    EXPECT_EQ(DetailName(), "");
    EXPECT_FALSE(UserData::isDetail);
    EXPECT_EQ(Starts("pyoko"), 1);

    // Answers and flag are stored together, so the view opens in the state that solving it would
    // leave.
    for (int n = 1; n <= 4; ++n) UserData::SetSafeQuestAnswer(n, kSolution[n]);
    UserData::SetFlag("SafeQuestClear", true);
    struct Way {
        const char* target;
        int pyoko;
    };
    // Both ways lead to the open safe; the close button makes its sound and the plate does not.
    // OpenLock inside the loop starts each way from a fresh lock.
    for (const Way w : {Way{"ButtonBatsu", 1}, Way{"BaseCollider", 0}}) {
        SCOPED_TRACE(w.target);
        OpenLock();
        ASSERT_TRUE(Active(InDetail("BaseCollider")));
        h.audio.clearStarts();
        TapDetail(w.target, 60);
        EXPECT_EQ(DetailName(), "Detail_Safe2(Clone)");
        EXPECT_TRUE(Active(InDetail("DoorOpen")));
        EXPECT_TRUE(UserData::isDetail) << "only the Down arrow shows";
        EXPECT_TRUE(Shown("DownButton"));
        EXPECT_EQ(Starts("pyoko"), w.pyoko);
        Close();
    }
    // The Down arrow always closes to the room.
    OpenLock();
    // After the solution Down still goes straight to the room, past the open safe, so isDetail
    // ends false.
    TapUi("DownButton");
    h.Step(50);
    EXPECT_EQ(DetailName(), "");
    EXPECT_FALSE(UserData::isDetail);
}

TEST_F(HiddenRoom, SolvedDialsNoLongerTurn) {
    for (int n = 1; n <= 4; ++n) UserData::SetSafeQuestAnswer(n, kSolution[n]);
    UserData::SetFlag("SafeQuestClear", true);
    OpenLock();
    // The solved lock takes every tap on its plate to the open safe; a dial's own handler,
    // reached directly, does nothing either.
    auto* quest = View(gm->detail)->getComponent<DetailSafe2QuestController>();
    ASSERT_NE(quest, nullptr);
    h.audio.clearStarts();
    // Called on the controller, because a tap would be taken by BaseCollider, which lies over the
    // dials once the lock is solved.
    for (int n = 1; n <= 4; ++n) quest->OnClickDial(n);
    h.Step(40);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(UserData::GetSafeQuestAnswer(n), kSolution[n]);
        EXPECT_NEAR(std::remainder(Angle(n) - AngleOf(kSolution[n]), 360.f), 0, 0.01);
    }
    EXPECT_EQ(Starts("cutter"), 0);
    EXPECT_EQ(Line(), "") << "no second clear line";
    // The tap aims at the dial's place and lands on the plate, so the view changes and dial 1
    // keeps its 2.
    TapDetail("Dial1", 60);
    EXPECT_EQ(DetailName(), "Detail_Safe2(Clone)");
    EXPECT_EQ(UserData::GetSafeQuestAnswer(1), 2);
}

// The star paper's large picture carries the weekdays on its points, in the player's language,
// with the calendar's own words.
void CollectLabels(rt::Object& o, std::vector<const rt::Label*>& out) {
    // An inactive object ends the search for its whole branch, so the list holds just labels that
    // are showing. The pointers are good as long as the pop-up exists.
    if (!o.activeInHierarchy()) return;
    if (auto* l = o.getComponent<rt::Label>()) out.push_back(l);
    for (auto& c : o.children()) CollectLabels(*c, out);
}

TEST(StarPaper, PointsCarryTheCalendarsWeekdaysInThePlayersLanguage) {
    // A language and the five words it must give, in the order of kPoints below.
    struct Case {
        const char* language;
        std::array<const char*, 5> words;  // top, right, lower right, lower left, left
    };
    const Case kCases[] = {
        {"Japanese", {"月", "火", "水", "木", "金"}},
        {"English", {"Mon", "Tue", "Wed", "Thu", "Fri"}},
    };
    const char* const kPoints[] = {"StarLabelTop", "StarLabelRight", "StarLabelLowerRight",
                                   "StarLabelLowerLeft", "StarLabelLeft"};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.language);
        // The language is given when the harness is made, so each one needs its own boot.
        GameHarness h({}, c.language);
        UserData::SetFlag("TutorialFinish", true);
        h.Boot("GameScene");
        h.Step(40);
        GameManager* gm = GameManager::Find(&h.engine());
        ASSERT_NE(gm, nullptr);
        // Got: the pop-up opens with the labels; inspected from the bag: the same.
        for (const char* way : {"got", "inspected"}) {
            SCOPED_TRACE(way);
            if (std::string(way) == "got") {
                ASSERT_TRUE(gm->GetItem(Item::kStarPaper, true));
            } else {
                gm->HidePopup();
                h.Step(2);
                // With nothing selected, the first click selects the slot and the second opens the
                // picture. A leftover selection would shift that by one click.
                UserData::selectedItem = 0;
                gm->OnClickItemBag(1);
                gm->OnClickItemBag(1);
            }
            h.Step(4);
            // The newest pop-up is the last child; one just closed may still stand before it.
            rt::Object* shown =
                gm->popup->children().empty() ? nullptr : gm->popup->children().back().get();
            ASSERT_NE(shown, nullptr);
            rt::Object* picture = shown->findDeep("Item");
            ASSERT_NE(picture, nullptr);
            for (int i = 0; i < 5; ++i) {
                rt::Object* label = picture->findDeep(kPoints[i]);
                ASSERT_NE(label, nullptr) << kPoints[i];
                auto* l = label->getComponent<rt::Label>();
                ASSERT_NE(l, nullptr);
                EXPECT_EQ(l->text, c.words[i]) << kPoints[i];
                EXPECT_TRUE(label->activeInHierarchy());
            }
            // Where the points are: top above the rest, right and left level, lower ones lowest.
            auto at = [&](int i) { return picture->findDeep(kPoints[i])->transform().position; };
            EXPECT_GT(at(0).y, at(1).y);
            EXPECT_FLOAT_EQ(at(1).y, at(4).y);
            EXPECT_GT(at(1).x, 0);
            EXPECT_LT(at(4).x, 0);
            EXPECT_GT(at(2).x, 0);
            EXPECT_LT(at(3).x, 0);
            EXPECT_LT(at(2).y, at(1).y);
            EXPECT_FLOAT_EQ(at(2).y, at(3).y);
        }
        // Another item's pop-up has no such labels.
        gm->HidePopup();
        h.Step(2);
        ASSERT_TRUE(gm->GetItem(Item::kBloodBag, true));
        h.Step(4);
        std::vector<const rt::Label*> labels;
        CollectLabels(*gm->popup, labels);
        // Searching backwards from position 0 can match just at the start of the name, so npos
        // means that the name does not begin with "StarLabel".
        for (const rt::Label* l : labels)
            EXPECT_EQ(l->object().name().rfind("StarLabel", 0), std::string::npos);
    }
}

}  // namespace
}  // namespace game::test
