// The reception's views on the real templates, including the two mended faults: a take-item
// tap with a full bag keeps the item where it is, and a room animation cut off by a rebuild does
// not leave the arrows and the bag dead.
#include <gtest/gtest.h>

#include "core/BlackOutController.h"
#include "runtime/SpriteRenderer.h"
#include "tests/unit/game/GameSceneFixture.h"

namespace game::test {
namespace {

// Each test starts from a freshly started scene and drives it by taps and steps. InView and View
// look objects up in whatever is shown at that moment, so a pointer taken from a view is only good
// until that view is closed or rebuilt, and tests that reopen a detail fetch their objects again.
class Reception : public GameScene {
  protected:
    void SetUp() override { Start(); }
    // Items go into the bag in the order given, and every one must fit. A failed assertion leaves
    // only this helper, not the test that called it.
    void FillBag(std::initializer_list<int> items) {
        for (int i : items) ASSERT_TRUE(gm->GetItem(i, false));
    }
    // Gives nullptr both when no detail is open and when the open one has no such object.
    rt::Object* InView(const std::string& name) {
        rt::Object* v = View(gm->detail);
        return v ? v->findDeep(name) : nullptr;
    }
    void OpenDetail(const char* name) {
        gm->ShowDetail(name);
        h.Step(40);
        ASSERT_NE(View(gm->detail), nullptr) << name;
    }
    // Slots count from 1, so Select(1) picks the first item a test put into the empty bag.
    void Select(int slot) { gm->OnClickItemBag(slot); }
};

TEST_F(Reception, FullBagKeepsTheRedButtonInTheSlotUntilThereIsRoom) {
    UserData::SetFlag("TelQuestClear", true);
    UserData::SetFlag("TelQuestClearFirst", true);
    // Six items take all six slots, in order: item 7 lands in slot 5, which is the slot the button
    // fills once item 7 is gone.
    FillBag({1, 2, 3, 6, 7, 8});
    OpenDetail("Tel");
    rt::Object* button = InView("Button");
    ASSERT_TRUE(button && button->activeInHierarchy());
    h.Tap(*button);
    h.Step(2);
    EXPECT_FALSE(UserData::GetFlag("GetItemButtonRed")) << "nothing was taken, so no flag";
    EXPECT_TRUE(button->activeInHierarchy()) << "the button stays where it is";
    EXPECT_FALSE(Shown("TextArea")) << "no take text";
    ASSERT_NE(View(gm->popup), nullptr);
    EXPECT_EQ(View(gm->popup)->name(), "Popup_ItemMax(Clone)");
    EXPECT_EQ(UserData::GetInt("ItemCount"), 6);
    EXPECT_EQ(Occupied(), 6);
    h.Tap(*View(gm->popup)->find("Backdrop"));  // any tap closes the bag-full note
    h.Step();
    EXPECT_EQ(View(gm->popup), nullptr);
    gm->LostItem(7);
    // The steps let the previous tap's effect run out, so that the second tap on the same button
    // is taken.
    h.Step(70);
    h.Tap(*button);
    // This time the flag and the item arrive together: item 18 sits in slot 5, the gap left by
    // item 7, and the button goes.
    EXPECT_TRUE(UserData::GetFlag("GetItemButtonRed"));
    EXPECT_EQ(UserData::GetItemNumber(5), 18);
    EXPECT_FALSE(button->activeInHierarchy());
}

// The bag has room when the battery is used and none when the lit flashlight is to be handed over.
// The sequence must still release the animation lock, and leave the flashlight in the detail to be
// taken by a later tap.
TEST_F(Reception, FlashlightSequenceWithAFullBagStillEnds) {
    FillBag({4});
    OpenDetail("HandLight");
    Select(1);
    h.Tap(*InView("BatteryClose"));  // open the lid first
    h.Step(40);
    h.Tap(*InView("BatteryOpen"));
    ASSERT_TRUE(UserData::GetFlag("UseItemBattery"));
    EXPECT_TRUE(UserData::isAnimation);
    // All six fit only because the battery, item 4, has already left the bag; otherwise the last
    // GetItem would be refused and FillBag would fail.
    FillBag({1, 2, 3, 6, 7, 8});  // the bag fills up while the lid closes
    h.Step(100);
    EXPECT_FALSE(UserData::isAnimation) << "the player is never locked in";
    EXPECT_FALSE(UserData::GetFlag("GetItemHandLight"));
    rt::Object* shine = InView("Shine");
    ASSERT_TRUE(shine && shine->activeInHierarchy()) << "the lit flashlight waits in the detail";
    ASSERT_NE(View(gm->popup), nullptr) << "the bag-full note says why";
    h.Tap(*View(gm->popup)->find("Backdrop"));
    gm->LostItem(8);
    h.Step(70);
    h.Tap(*shine);
    EXPECT_TRUE(UserData::GetFlag("GetItemHandLight"));
    // Item 8 was the sixth one in, so losing it opens slot 6 for the flashlight, item 5.
    EXPECT_EQ(UserData::GetItemNumber(6), 5);
}

TEST_F(Reception, BatteryLidIsForgottenWhenTheRoomIsRebuilt) {
    OpenDetail("HandLight");
    h.Tap(*InView("BatteryClose"));
    EXPECT_TRUE(UserData::GetFlag("BatteryLidOpen"));
    h.Step(40);
    // The open lid stands at y = 1 and the closed one at y = 0. The flag and the position are both
    // checked, because the reopened detail must show the lid closed and not merely forget the
    // flag.
    EXPECT_NEAR(InView("BatteryClose")->transform().position.y, 1.f, 1e-4);
    UserData::isDetail = true;
    gm->HideDetail();
    h.Step(40);
    EXPECT_FALSE(UserData::GetFlag("BatteryLidOpen"));
    OpenDetail("HandLight");
    EXPECT_FLOAT_EQ(InView("BatteryClose")->transform().position.y, 0.f);
}

TEST_F(Reception, GhostAnimationCutOffByARebuildReleasesTheLock) {
    UserData::SetFlag("GetItemButtonTel", true);
    gm->ChangeRoom(1);
    h.Step(35);  // the new room shows the ghost; its 2.5 s animation is under way
    ASSERT_TRUE(UserData::isAnimation);
    EXPECT_FALSE(Shown("LeftButton"));
    // The room is rebuilt mid-animation (a detail closing) into a state without the ghost.
    UserData::SetFlag("OnClickGhost", true);
    // No detail was opened in this test. The flag is raised by hand so that HideDetail acts as the
    // closing of one and rebuilds the room while the animation is still running.
    UserData::isDetail = true;
    gm->HideDetail();
    h.Step(40);
    EXPECT_FALSE(UserData::isAnimation);
    EXPECT_TRUE(Shown("LeftButton"));
    EXPECT_TRUE(Shown("RightButton"));
    gm->OnClickItemBag(1);  // the bag answers again
}

TEST_F(Reception, GhostAnimationEndsWithItsFlagAndArrows) {
    UserData::SetFlag("GetItemButtonTel", true);
    gm->ChangeRoom(1);
    h.Step(20);
    ASSERT_TRUE(UserData::isAnimation);
    // Together with the 20 steps above this outlasts the animation, whereas the 35 steps of the
    // test before cut into it.
    h.Step(160);
    EXPECT_FALSE(UserData::isAnimation);
    EXPECT_TRUE(UserData::GetFlag("Room1GhostAnimationEnd"));
    EXPECT_TRUE(Shown("LeftButton"));
    EXPECT_FALSE(View(gm->room)->findDeep("WhiteCat")->activeSelf()) << "the cat has moved on";
    // The pointer stays good through the steps below because the room is not rebuilt; the tapped
    // ghost is switched off in place.
    rt::Object* ghost = View(gm->room)->findDeep("Ghost");
    h.Tap(*ghost);
    EXPECT_TRUE(UserData::GetFlag("OnClickGhost"));
    h.Step(80);
    EXPECT_FALSE(ghost->activeSelf());
}

TEST_F(Reception, DialClosedHalfWayStartsAfreshAndReturnsToTheRoom) {
    UserData::SetFlag("UseItemButtonTel", true);
    OpenDetail("DialQuest");
    // These are the first three keys of the solution. Were they kept after closing, the full entry
    // below would be read as 7 4 1 7 4 1 5 and so on, and would not solve the dial.
    for (int key : {7, 4, 1}) {
        h.Tap(*InView("Button" + std::to_string(key)));
        h.Step(4);
    }
    h.Tap(*InView("ButtonBatsu"));
    h.Step(40);
    EXPECT_EQ(View(gm->detail), nullptr) << "before the solution the close button goes to the room";
    OpenDetail("DialQuest");
    for (int key : {7, 4, 1, 5, 3, 6, 9}) {
        h.Tap(*InView("Button" + std::to_string(key)));
        h.Step(4);
    }
    EXPECT_TRUE(UserData::GetFlag("TelQuestClear")) << "the first three keys were forgotten";
    h.Step(40);
    h.Tap(*InView("ButtonBatsu"));
    h.Step(40);
    ASSERT_NE(View(gm->detail), nullptr);
    EXPECT_EQ(View(gm->detail)->name(), "Detail_Tel(Clone)")
        << "after the solution it returns to the telephone";
    EXPECT_TRUE(UserData::isDetail);
}

// The hole wants another item than number 3. A refused item must stay in its slot and leave no
// flag and no text behind.
TEST_F(Reception, WrongItemOnTheKeyHoleDoesNothing) {
    FillBag({3});
    OpenDetail("DialQuest");
    Select(1);
    h.Tap(*InView("ButtonHole"));
    EXPECT_FALSE(UserData::GetFlag("UseItemButtonTel"));
    EXPECT_EQ(UserData::GetItemNumber(1), 3);
    EXPECT_FALSE(Shown("TextArea"));
}

}  // namespace
}  // namespace game::test
