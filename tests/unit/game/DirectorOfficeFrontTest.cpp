// The director's office, front wall (room 9): the vinyl-wrapped shelf, the basin and the
// cupboard with its two cross handles, on the real templates through the pointer path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Items.h"
#include "runtime/Label.h"
#include "runtime/PointerSystem.h"
#include "tests/unit/game/GameSceneFixture.h"

namespace game::test {
namespace {

// Line() is compared with these as a whole, so they must match the text shown by the game to the
// character.
const char* const kVinylLine = "ビニールでぴっちり包まれているにゃ";
const char* const kCrossLine = "十字架をはめたにゃ";
const char* const kKeyOpenLine = "扉が開いたにゃ";

/// Plays one run of the game scene in room 9: opens views, holds items, taps what a player taps.
class Play {
  public:
    // The manager's pointer is taken by reference because OfficeFront creates its Play as a
    // member, before SetUp has called Start(). A copied pointer would keep the value it had then.
    Play(GameHarness& h, GameManager*& gm) : h_(h), gm_(gm) {}

    // Goes through ChangeRoom even if room 9 is already shown. Tests that set flags by hand call
    // it afterwards, so that the room is laid out again from those flags.
    void Enter() {
        UserData::nowRoomNumber = 9;
        gm_->ChangeRoom(9);
        h_.Step(50);
    }
    // A detail may be opened while another is still up, as the restart test does. The assertion
    // returns from this method only, so the calling test carries on after a failure.
    void Open(const char* detail) {
        gm_->ShowDetail(detail);
        h_.Step(50);
        ASSERT_NE(View(gm_->detail), nullptr) << detail;
    }
    // Marks a detail as open before asking for it to be hidden, whatever state the taps before it
    // left the flag in.
    void Close() {
        UserData::isDetail = true;
        gm_->HideDetail();
        h_.Step(50);
    }
    // An object marked for destruction can still be in the child list, so for a while a container
    // may hold the old view and its replacement. Skipping the marked ones gives the view that
    // stays, or null if there is none.
    rt::Object* View(rt::Object* container) {
        for (auto& c : container->children()) {
            if (!c->destroyPending()) return c.get();
        }
        return nullptr;
    }
    // Looked up afresh on each call, because changing the room or reopening a detail replaces the
    // objects, and a pointer kept from before could be stale.
    rt::Object* InRoom(const std::string& n) {
        return View(gm_->room) ? View(gm_->room)->findDeep(n) : nullptr;
    }
    rt::Object* InDetail(const std::string& n) {
        return View(gm_->detail) ? View(gm_->detail)->findDeep(n) : nullptr;
    }
    // Null counts as not shown, and so does an object under a hidden parent. A misspelt name
    // therefore reads as hidden, which matters for the checks that expect something to be absent.
    static bool Active(rt::Object* o) { return o && o->activeInHierarchy(); }
    bool RoomShows(const std::string& n) { return Active(InRoom(n)); }
    bool DetailShows(const std::string& n) { return Active(InDetail(n)); }
    /// Taps and waits past the one-second repeat guard, so that the next tap on it counts.
    void Tap(rt::Object* o, const std::string& n) {
        // Stops before the pointer is used, so a hidden target fails under its own name instead of
        // the tap landing on whatever lies behind it.
        ASSERT_TRUE(Active(o)) << n;
        h_.Tap(*o);
        // At 60 frames a second 70 frames are about 1.17 s.
        h_.Step(70);
    }
    void TapRoom(const std::string& n) { Tap(InRoom(n), n); }
    void TapDetail(const std::string& n) { Tap(InDetail(n), n); }
    /// Presses where `o` would be hit, whatever is drawn there now.
    void TapWhere(rt::Object* o) {
        ASSERT_NE(o, nullptr);
        // The rectangle is worked out from the object even when it is hidden, which Tap() would
        // refuse. Press and release are queued at its centre, and whatever can be hit there now
        // receives them.
        auto r = rt::PointerSystem::worldHitRect(*o);
        ASSERT_TRUE(r.has_value()) << o->path();
        h_.engine().pushPointer({rt::PointerInput::Down, r->center(), 0});
        h_.engine().pushPointer({rt::PointerInput::Up, r->center(), 0});
        h_.Step(70);
    }
    /// Puts `item` into the bag (if it is not there) and selects it; 0 clears the selection.
    void Hold(int item) {
        if (item == 0) {
            // Set directly instead of through a click, so the bag's pictures have to be refreshed
            // by hand.
            UserData::selectedItem = 0;
            gm_->SetItemBagImage();
            return;
        }
        if (!InBag(item)) {
            ASSERT_TRUE(gm_->GetItem(item, false));
        }
        // Clicking the slot of an item that is already selected would open the inspection pop-up,
        // so the click is left out.
        if (UserData::selectedItem == item) return;
        // OnClickItemBag wants a slot, so the slot holding the item is searched for first.
        for (int s = 1; s <= 6; ++s) {
            if (UserData::GetItemNumber(s) == item) gm_->OnClickItemBag(s);
        }
        ASSERT_EQ(UserData::selectedItem, item);
    }
    static bool InBag(int item) {
        for (int s = 1; s <= 6; ++s) {
            if (UserData::GetItemNumber(s) == item) return true;
        }
        return false;
    }
    // Gives the empty string when the box is missing or hidden, even if its label still holds an
    // older text. Comparing with "" thus checks that nothing is being said.
    std::string Line() {
        rt::Object* box = gm_->GO["TextArea"];
        return box && box->activeInHierarchy() ? gm_->normalTapTM->text : "";
    }
    /// Closes the text box and the get-item pop-up a take opened.
    void Dismiss() {
        // Tests that repeat a tap need this between rounds: a box left open would let the previous
        // answer pass for the new one.
        gm_->HidePopup();
        gm_->HideTapText();
        h_.Step(5);
    }
    // Searches every sound started since the last Quiet(), so a check that a clip was not played
    // means little unless Quiet() came right before the action.
    bool Played(const std::string& clip) {
        for (auto& s : h_.audio.starts()) {
            if (s.clip == clip) return true;
        }
        return false;
    }
    void Quiet() { h_.audio.clearStarts(); }

  private:
    GameHarness& h_;
    GameManager*& gm_;
};

class OfficeFront : public GameScene {
  protected:
    void SetUp() override {
        Start();
        p.Enter();
    }
    /// Cuts the vinyl and fills the chosen handles as a player would.
    void Fit(int item, const char* handle) {
        p.Hold(item);
        // The detail with the handle has to be open, and the handle still empty, or the tap fails
        // as hidden.
        p.TapDetail(handle);
    }
    Play p{h, gm};
};

// Items a player may well try on the wrong thing here.
// At most five of them at once, so that the right item still fits into the bag.
const std::vector<int> kWrongItems = {Item::kNone,     Item::kOfficeKey, Item::kCutter,
                                      Item::kBloodBag, Item::kRedCross1, Item::kRedCross2,
                                      Item::kCord};

// The default of -1 matches no entry, so one argument removes one item. The list has seven
// entries, one of them no item at all: leaving out the cutter keeps five real items, and the
// cutter then takes the sixth and last slot. kNone stays in, so the empty hand is tried as well.
std::vector<int> Without(int a, int b = -1) {
    std::vector<int> out;
    for (int i : kWrongItems) {
        if (i != a && i != b) out.push_back(i);
    }
    return out;
}

TEST_F(OfficeFront, VinylTakesOnlyTheCutterAndKeepsEveryOtherItem) {
    EXPECT_TRUE(p.RoomShows("ShelfDoorClose"));
    EXPECT_FALSE(p.RoomShows("ShelfDoorBreak"));
    // Refused items pile up in the bag from round to round, since Hold adds what is missing and
    // takes nothing out.
    for (int item : Without(Item::kCutter)) {
        SCOPED_TRACE(item);
        p.Hold(item);
        p.Quiet();
        p.TapRoom("ShelfDoorClose");
        EXPECT_EQ(p.Line(), kVinylLine) << "no item and a wrong item answer alike";
        EXPECT_FALSE(UserData::GetFlag("UseItemKnife"));
        EXPECT_FALSE(p.Played("cutting_cushion"));
        if (item != 0) {
            EXPECT_TRUE(Play::InBag(item)) << "a refused item stays in the bag";
        }
        EXPECT_EQ(View(gm->detail), nullptr) << "the wrapped shelf opens nothing";
        // The same line is expected in each round, so the box must be closed for the next round to
        // prove anything.
        p.Dismiss();
    }
    p.Hold(Item::kCutter);
    p.Quiet();
    p.TapRoom("ShelfDoorClose");
    // The cut is stored under UseItemKnife, the flag that the next test sets to begin with the
    // vinyl already open.
    EXPECT_TRUE(UserData::GetFlag("UseItemKnife"));
    EXPECT_TRUE(p.Played("cutting_cushion"));
    EXPECT_FALSE(Play::InBag(Item::kCutter));
    EXPECT_EQ(UserData::selectedItem, 0);
    EXPECT_FALSE(p.RoomShows("ShelfDoorClose"));
    ASSERT_TRUE(p.RoomShows("ShelfDoorBreak"));
    h.Step(30);  // the cut shelf has just appeared: past its first-tap guard
    p.TapRoom("ShelfDoorBreak");
    EXPECT_EQ(View(gm->detail)->name(), "Detail_MedicineShelf(Clone)");
}

TEST_F(OfficeFront, ShelfGivesItsThreeItemsOnceEachInAnyOrder) {
    struct Take {
        const char* object;
        int item;
        const char* flag;
        const char* line;
    };
    const Take kTakes[] = {
        {"Scissors", Item::kThreadScissors, "GetItemScissors2", "糸切りバサミを手に入れた"},
        {"Button", Item::kNumberedButton, "GetItemButtonTel", "数字の書かれたボタンを手に入れた"},
        {"Photo", Item::kXray, "GetItemPhoto", "レントゲン写真を手に入れた"},
    };
    // Begins with the cut made by flag alone and opens the detail without going through the room.
    UserData::SetFlag("UseItemKnife", true);
    p.Open("MedicineShelf");
    for (const Take& t : kTakes) {
        SCOPED_TRACE(t.object);
        p.TapDetail(t.object);
        EXPECT_TRUE(UserData::GetFlag(t.flag));
        EXPECT_TRUE(Play::InBag(t.item));
        EXPECT_EQ(p.Line(), t.line);
        EXPECT_FALSE(p.DetailShows(t.object)) << "hidden at once, so it cannot be taken twice";
        p.Dismiss();
    }
    // The bag was empty, so three takes fill three slots; an item handed out twice would make it
    // four.
    EXPECT_EQ(Occupied(), 3);
    // Reopening lays the shelf out again, so the items have to stay away because of their flags
    // and not because the taps hid them.
    p.Close();
    p.Open("MedicineShelf");
    for (const Take& t : kTakes) EXPECT_FALSE(p.DetailShows(t.object)) << t.object;
}

TEST_F(OfficeFront, BasinIgnoresAllButTheBloodBagThenGivesTheCrossOnce) {
    p.Open("Sink2");
    EXPECT_FALSE(p.DetailShows("Blood"));
    EXPECT_FALSE(p.DetailShows("Cross")) << "the cross is out of reach until the blood shows";
    // The second cross comes from this basin: it cannot be in the bag yet.
    for (int item : Without(Item::kBloodBag, Item::kRedCross2)) {
        SCOPED_TRACE(item);
        p.Hold(item);
        p.Quiet();
        p.TapDetail("Base");
        EXPECT_FALSE(UserData::GetFlag("UseItemBlood"));
        // A refusal opens no text box, so this loop needs no Dismiss() between rounds.
        EXPECT_EQ(p.Line(), "") << "a wrong item says nothing here";
        EXPECT_FALSE(p.Played("drop_item"));
        if (item != 0) {
            EXPECT_TRUE(Play::InBag(item));
            EXPECT_EQ(UserData::selectedItem, item) << "nothing was used";
        }
        EXPECT_FALSE(p.DetailShows("Blood"));
    }
    p.Hold(Item::kBloodBag);
    p.Quiet();
    p.TapDetail("Base");
    EXPECT_TRUE(UserData::GetFlag("UseItemBlood"));
    EXPECT_TRUE(p.Played("drop_item"));
    EXPECT_FALSE(Play::InBag(Item::kBloodBag));
    EXPECT_TRUE(p.DetailShows("Blood"));
    ASSERT_TRUE(p.DetailShows("Cross"));
    h.Step(30);  // the cross has just appeared: past its first-tap guard
    p.TapDetail("Cross");
    EXPECT_TRUE(UserData::GetFlag("GetItemCross2"));
    EXPECT_TRUE(Play::InBag(Item::kRedCross2));
    EXPECT_EQ(p.Line(), "赤い十字架を手に入れた");
    EXPECT_FALSE(p.DetailShows("Cross"));
    p.Dismiss();
    // The first view changed while it was open; the second must reach the same state from the
    // saved flags.
    p.Close();
    p.Open("Sink2");
    EXPECT_TRUE(p.DetailShows("Blood")) << "the poured blood stays";
    EXPECT_FALSE(p.DetailShows("Cross"));
}

TEST_F(OfficeFront, HandlesTakeNothingButARedCross) {
    p.Open("SinkShelf");
    // By the second handle the bag already holds the wrong items, so Hold only selects them and
    // the number of items does not grow.
    for (const char* handle : {"DoorLeftHandle1", "DoorRightHandle1"}) {
        // Both crosses are left out because either one fits either handle.
        for (int item : Without(Item::kRedCross1, Item::kRedCross2)) {
            SCOPED_TRACE(std::string(handle) + " " + std::to_string(item));
            p.Hold(item);
            p.Quiet();
            p.TapDetail(handle);
            EXPECT_EQ(p.Line(), "");
            EXPECT_FALSE(p.Played("mono_in"));
            if (item != 0) {
                EXPECT_TRUE(Play::InBag(item)) << "a refused item stays in the bag";
            }
            EXPECT_TRUE(p.DetailShows(handle));
        }
    }
    for (const char* f : {"UseItemCross1_Left", "UseItemCross1_Right", "KeyOpen"})
        EXPECT_FALSE(UserData::GetFlag(f)) << f;
}

// Both orders, and each cross on each side: the second cross always opens the lock.
struct CrossOrder {
    const char* name;
    const char* firstHandle;
    int firstItem;
    const char* secondHandle;
    int secondItem;
    // Follows the handle and not the cross: whichever cross goes into the left handle,
    // UseItemCross1_Left is set.
    const char* firstFlag;
    const char* secondFlag;  // never set: the second cross sets the lock's flag instead
};

const CrossOrder kOrders[] = {
    {"left then right", "DoorLeftHandle1", Item::kRedCross1, "DoorRightHandle1", Item::kRedCross2,
     "UseItemCross1_Left", "UseItemCross1_Right"},
    {"left then right, crosses swapped", "DoorLeftHandle1", Item::kRedCross2, "DoorRightHandle1",
     Item::kRedCross1, "UseItemCross1_Left", "UseItemCross1_Right"},
    {"right then left", "DoorRightHandle1", Item::kRedCross1, "DoorLeftHandle1", Item::kRedCross2,
     "UseItemCross1_Right", "UseItemCross1_Left"},
    {"right then left, crosses swapped", "DoorRightHandle1", Item::kRedCross2, "DoorLeftHandle1",
     Item::kRedCross1, "UseItemCross1_Right", "UseItemCross1_Left"},
};

// The empty and the filled handle differ only in the last digit: DoorLeftHandle1 becomes
// DoorLeftHandle2.
std::string Filled(const std::string& handle1) {
    return handle1.substr(0, handle1.size() - 1) + "2";
}

TEST_F(OfficeFront, CrossesInEitherOrderOpenTheLockAndOnlyThenTheDoors) {
    for (const CrossOrder& o : kOrders) {
        SCOPED_TRACE(o.name);
        // The four orders run in one scene, and each ends with the lock open, so the flags are
        // taken back before the next.
        for (const char* f :
             {"UseItemCross1_Left", "UseItemCross1_Right", "KeyOpen", "SinkDoorOpen"})
            UserData::SetFlag(f, false);
        p.Enter();
        p.Open("SinkShelf");
        // The round before used up both crosses, so new ones are taken, and each lands in the bag
        // just once.
        ASSERT_TRUE(gm->GetItem(Item::kRedCross1, false));
        ASSERT_TRUE(gm->GetItem(Item::kRedCross2, false));

        p.Quiet();
        Fit(o.firstItem, o.firstHandle);
        EXPECT_TRUE(UserData::GetFlag(o.firstFlag));
        EXPECT_FALSE(UserData::GetFlag(o.secondFlag));
        EXPECT_FALSE(UserData::GetFlag("KeyOpen"));
        EXPECT_EQ(p.Line(), kCrossLine);
        EXPECT_TRUE(p.Played("mono_in"));
        EXPECT_FALSE(Play::InBag(o.firstItem));
        EXPECT_FALSE(p.DetailShows(o.firstHandle));
        EXPECT_TRUE(p.DetailShows(Filled(o.firstHandle)));
        p.Dismiss();

        // The filled handle takes no second cross: a tap there meets the shut door.
        p.Hold(o.secondItem);
        p.Quiet();
        // The empty handle is hidden by now and Tap() would fail on it, so the press goes to the
        // place where it was.
        p.TapWhere(p.InDetail(o.firstHandle));
        EXPECT_TRUE(Play::InBag(o.secondItem));
        EXPECT_FALSE(UserData::GetFlag("KeyOpen"));
        // With one cross in, the doors stay shut and silent.
        for (const char* door : {"DoorLeftClose", "DoorRightClose"}) p.TapDetail(door);
        EXPECT_FALSE(UserData::GetFlag("SinkDoorOpen"));
        // Quiet() was last called before the tap on the filled handle, so this covers that tap and
        // both door taps.
        EXPECT_FALSE(p.Played("small_door"));
        EXPECT_TRUE(p.DetailShows("DoorLeftClose"));
        EXPECT_FALSE(p.DetailShows("Code"));
        EXPECT_TRUE(Play::InBag(o.secondItem));

        p.Quiet();
        Fit(o.secondItem, o.secondHandle);
        EXPECT_TRUE(UserData::GetFlag("KeyOpen"));
        // The side filled second has no flag of its own. KeyOpen alone stands for it, and the
        // checks below expect both filled handles to show all the same.
        EXPECT_FALSE(UserData::GetFlag(o.secondFlag));
        EXPECT_EQ(p.Line(), kKeyOpenLine);
        EXPECT_TRUE(p.Played("mono_in"));
        EXPECT_FALSE(Play::InBag(Item::kRedCross1));
        EXPECT_FALSE(Play::InBag(Item::kRedCross2));
        for (const char* n : {"DoorLeftHandle2", "DoorRightHandle2"})
            EXPECT_TRUE(p.DetailShows(n)) << n;
        for (const char* n : {"DoorLeftHandle1", "DoorRightHandle1"})
            EXPECT_FALSE(p.DetailShows(n)) << n;
        p.Dismiss();
        p.Close();
        // The room is not entered again here, so the one behind the detail has to pick up the
        // change by itself.
        for (const char* n : {"CrossLeft2", "CrossRight2"}) EXPECT_TRUE(p.RoomShows(n)) << n;
        for (const char* n : {"CrossLeft1", "CrossRight1"}) EXPECT_FALSE(p.RoomShows(n)) << n;
    }
}

TEST_F(OfficeFront, OneCrossShowsInTheRoomOnItsOwnSide) {
    UserData::SetFlag("UseItemCross1_Right", true);
    p.Enter();
    // As with the handles in the detail, 1 is the empty side and 2 the filled one. Checking all
    // four would also catch a picture swapped to the wrong side.
    EXPECT_TRUE(p.RoomShows("CrossLeft1"));
    EXPECT_FALSE(p.RoomShows("CrossLeft2"));
    EXPECT_FALSE(p.RoomShows("CrossRight1"));
    EXPECT_TRUE(p.RoomShows("CrossRight2"));
}

TEST_F(OfficeFront, OneDoorTapOpensBothAndTheCordIsTakenOnce) {
    // The lock's flag is enough to start from; neither cross has to be recorded for the doors to
    // open.
    UserData::SetFlag("KeyOpen", true);
    p.Enter();
    p.Open("SinkShelf");
    EXPECT_FALSE(p.DetailShows("Code"));
    p.Quiet();
    // Only the right door is tapped, and the left one has to go with it: SinkDoorOpen is one flag
    // for the pair.
    p.TapDetail("DoorRightClose");
    EXPECT_TRUE(UserData::GetFlag("SinkDoorOpen"));
    EXPECT_TRUE(p.Played("small_door"));
    EXPECT_FALSE(p.DetailShows("DoorLeftClose"));
    EXPECT_FALSE(p.DetailShows("DoorRightClose"));
    ASSERT_TRUE(p.DetailShows("Code"));
    p.Close();
    EXPECT_TRUE(p.RoomShows("DoorOpenLeft"));
    EXPECT_TRUE(p.RoomShows("DoorOpenRight"));
    EXPECT_FALSE(p.RoomShows("DoorCloseLeft"));
    EXPECT_FALSE(p.RoomShows("DoorCloseRight"));
    EXPECT_TRUE(p.RoomShows("Code")) << "the cord shows in the open cupboard";

    p.Open("SinkShelf");
    // The object and its flag GetItemCode say Code, while the item in the bag is kCord.
    p.TapDetail("Code");
    EXPECT_TRUE(UserData::GetFlag("GetItemCode"));
    EXPECT_TRUE(Play::InBag(Item::kCord));
    EXPECT_EQ(p.Line(), "コードを手に入れた");
    EXPECT_FALSE(p.DetailShows("Code"));
    p.Dismiss();
    p.Close();
    // The take happened in the detail, and the room must drop its own picture of the cord as well.
    EXPECT_FALSE(p.RoomShows("Code"));
    p.Open("SinkShelf");
    EXPECT_FALSE(p.DetailShows("Code"));
    int cords = 0;
    // Counts slots instead of asking InBag, which would also answer true for two cords.
    for (int s = 1; s <= 6; ++s) cords += UserData::GetItemNumber(s) == Item::kCord ? 1 : 0;
    EXPECT_EQ(cords, 1);
}

TEST_F(OfficeFront, ShutCupboardCoversTheCordInTheRoom) {
    // Shown in the template and drawn before the closed doors, so that they cover it.
    rt::Object* code = p.InRoom("Code");
    // The cord is active although the doors are shut, so RoomShows cannot tell whether a player
    // sees it; the order in the child list has to be compared.
    ASSERT_TRUE(Play::Active(code));
    // Positions in the parent's child list, with -1 for not found. The assertion after the loop
    // gives a missing door its own message before the two positions are compared.
    int codeAt = -1, doorAt = -1, i = 0;
    for (auto& c : code->parent()->children()) {
        if (c->name() == "Code") codeAt = i;
        if (c->name() == "DoorCloseLeft" || c->name() == "DoorCloseRight") doorAt = i;
        ++i;
    }
    ASSERT_GE(doorAt, 0) << "the doors share the cord's parent";
    EXPECT_LT(codeAt, doorAt);
}

// The states of the wall survive a restart of the game on the same save.
TEST(OfficeFrontRestart, EveryStepIsShownAgainAfterARestart) {
    TempDir dir;
    {
        GameHarness h(dir.path());
        GameManager* gm = nullptr;
        UserData::SetFlag("TutorialFinish", true);
        h.Boot("GameScene");
        h.Step(40);
        gm = GameManager::Find(&h.engine());
        // Asserted because Play uses the manager from its first call on.
        ASSERT_NE(gm, nullptr);
        Play p(h, gm);
        p.Enter();
        p.Hold(Item::kCutter);
        p.TapRoom("ShelfDoorClose");
        p.Open("MedicineShelf");
        p.TapDetail("Photo");
        p.Dismiss();
        p.Open("Sink2");
        p.Hold(Item::kBloodBag);
        // The cross is left in the basin, so that the restart has to restore blood poured with the
        // cross still waiting.
        p.TapDetail("Base");
        p.Open("SinkShelf");
        p.Hold(Item::kRedCross1);
        // One handle only, which leaves the lock half done when the harness goes away.
        p.TapDetail("DoorLeftHandle1");
        // Changes are saved at the end of a frame, so the engine steps again before the block
        // destroys the harness.
        h.Step(5);
    }
    GameHarness h(dir.path());
    h.Boot("GameScene");
    h.Step(40);
    GameManager* gm = GameManager::Find(&h.engine());
    ASSERT_NE(gm, nullptr);
    Play p(h, gm);
    p.Enter();
    EXPECT_TRUE(p.RoomShows("ShelfDoorBreak"));
    EXPECT_FALSE(p.RoomShows("ShelfDoorClose"));
    EXPECT_TRUE(p.RoomShows("CrossLeft2"));
    EXPECT_TRUE(p.RoomShows("CrossRight1"));
    EXPECT_TRUE(p.RoomShows("DoorCloseLeft"));
    // The bag comes back with the room: the photo taken before the restart is there, and the cross
    // used on the handle is not.
    EXPECT_TRUE(Play::InBag(Item::kXray));
    EXPECT_FALSE(Play::InBag(Item::kRedCross1));
    p.Open("MedicineShelf");
    EXPECT_FALSE(p.DetailShows("Photo"));
    EXPECT_TRUE(p.DetailShows("Button"));
    EXPECT_TRUE(p.DetailShows("Scissors"));
    p.Open("Sink2");
    EXPECT_TRUE(p.DetailShows("Blood"));
    // Still offered, because its own flag was not set before the restart, only the one for the
    // blood.
    EXPECT_TRUE(p.DetailShows("Cross"));
    p.Open("SinkShelf");
    EXPECT_TRUE(p.DetailShows("DoorLeftHandle2"));
    EXPECT_FALSE(p.DetailShows("DoorLeftHandle1"));
    EXPECT_TRUE(p.DetailShows("DoorRightHandle1"));
    // The second cross, brought after the restart, still opens the lock.
    p.Open("Sink2");
    h.Step(30);
    p.TapDetail("Cross");
    p.Dismiss();
    p.Open("SinkShelf");
    p.Hold(Item::kRedCross2);
    p.TapDetail("DoorRightHandle1");
    EXPECT_TRUE(UserData::GetFlag("KeyOpen"));
    // The order of events matters even across a restart: the right handle came second, so it is
    // recorded by KeyOpen and not by its own flag.
    EXPECT_FALSE(UserData::GetFlag("UseItemCross1_Right"));
}

}  // namespace
}  // namespace game::test
