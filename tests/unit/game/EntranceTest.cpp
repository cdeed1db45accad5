// The entrance (room 0), its god shelf and the shelf's star puzzle on the real templates: the
// end of the game, from the ladder to the open front door.
#include <gtest/gtest.h>

#include <vector>

#include "game/Items.h"
#include "runtime/Label.h"
#include "runtime/PointerSystem.h"
#include "runtime/SpriteRenderer.h"
#include "tests/unit/game/GameSceneFixture.h"

namespace game::test {
namespace {

// Line() is compared with these texts for equality, so changing one character of the shown wording
// fails the tests that use them.
constexpr const char* kTooHigh = "高くて手が届かない";
constexpr const char* kEmptyCup = "空っぽの杯だにゃ";
constexpr const char* kSolved = "正解にゃ";
constexpr const char* kShrine = "小さな神棚だにゃ。きれいにお祀りしてあるにゃ";

// Puts the player in room 0 before a test body runs. Tests arrange progress by setting UserData
// flags, call Enter() to have the room rebuilt from them, then tap objects and read back flags,
// bag, spoken line, sounds and sprite alpha. A flag set after the room was built needs another
// Enter() before the room's objects can be expected to show it.
class Entrance : public GameScene {
  protected:
    void SetUp() override {
        Start();
        Enter();
    }
    // Also used in the middle of a test: changing to room 0 while already there builds its objects
    // anew from the current flags. The 50 frames let the change finish before anything is tapped.
    void Enter() {
        UserData::nowRoomNumber = 0;
        gm->ChangeRoom(0);
        h.Step(50);
    }
    /// Opens the star board the player's way: from the shining shelf.
    void OpenQuest() {
        // Needs UseItemLiquor set and GodShelfQuestClear unset, because Shine1 is inactive on a
        // dry shelf and gives way to Shine2 on a solved one. The ladder flag is not needed, as
        // Open does not go through the out-of-reach check. A failed ASSERT here leaves this helper
        // but not the calling test.
        Open("GodShelf");
        TapDetail("Shine1", 50);
        ASSERT_EQ(DetailName(), "Detail_GodShelfQuest(Clone)");
    }
    void TapButtons(const std::vector<int>& order) {
        for (int n : order) TapDetail("Button" + std::to_string(n));
    }
    /// Selects `item`, putting it into the bag first if it is not there yet.
    void Hold(int item) {
        // The item is added silently to the test's flow, so a case can ask for an item whose
        // earlier copy was already used up, such as a second sake after the pour.
        if (!InBag(item)) {
            ASSERT_TRUE(gm->GetItem(item, false));
        }
        if (UserData::selectedItem == item) return;  // a second tap would open its pop-up
        // Bag slots count from 1 to 6. The item's slot is not known beforehand, so they are
        // searched, and returning at the first match keeps it to a single tap.
        for (int s = 1; s <= 6; ++s) {
            if (UserData::GetItemNumber(s) == item) return gm->OnClickItemBag(s);
        }
    }
    // Counts starts since the last clearStarts(), so a test clears the list just before the action
    // it wants to measure.
    int Plays(const std::string& clip) {
        int n = 0;
        for (auto& s : h.audio.starts()) n += s.clip == clip ? 1 : 0;
        return n;
    }
    // Gives -1 when the object or its renderer is missing. That lies outside 0 to 1, so a missing
    // picture cannot pass for an invisible one where alpha 0 is expected.
    float Alpha(rt::Object* o) {
        auto* sr = o ? o->getComponent<rt::SpriteRenderer>() : nullptr;
        return sr ? sr->color.a : -1;
    }
    // A missing object, renderer or sprite gives an empty name, so the comparison fails with a
    // readable message instead of dereferencing null.
    std::string SpriteOf(rt::Object* o) {
        auto* sr = o ? o->getComponent<rt::SpriteRenderer>() : nullptr;
        return sr && sr->sprite ? sr->sprite->name : "";
    }
    /// Past the one-second guard against repeated taps on the same object.
    void Wait() { h.Step(65); }
    // Needs the shelf open. The tap goes to Liquor2, which takes it even while its alpha is 0. No
    // frames are added after the tap, so callers can time the fade and the shine from here.
    void Pour() {
        Hold(Item::kSake);
        TapDetail("Liquor2", 0);
    }
    /// The shelf's end state, as every opening after the pour must show it at once.
    void ExpectPouredAndShining() {
        // Holds while the star is unsolved; a solved shelf shows Shine2 instead of Shine1. Liquor1
        // stays active until the shine starts, so its absence shows that this later step was
        // reached too, not just the pour.
        EXPECT_TRUE(Active(InDetail("Liquor2")));
        EXPECT_FLOAT_EQ(Alpha(InDetail("Liquor2")), 1);
        EXPECT_TRUE(Active(InDetail("Shine1")));
        EXPECT_FLOAT_EQ(Alpha(InDetail("Shine1")), 1);
        EXPECT_FALSE(Active(InDetail("Liquor1")));
        EXPECT_FALSE(Active(InDetail("Shine2")));
    }
};

TEST_F(Entrance, ShelfIsOutOfReachUntilTheLadderStandsAndTheFirstLadderTapOnlySetsItUp) {
    EXPECT_FALSE(Active(InRoom("Ladder")));
    // kNone comes first because Hold may leave an item selected, and the empty-handed case has to
    // run before that.
    for (int item : {Item::kNone, Item::kSake, Item::kStarPaper}) {
        SCOPED_TRACE(item);
        if (item) Hold(item);
        TapRoom("GodShelf", 50);
        EXPECT_EQ(Line(), kTooHigh);
        EXPECT_EQ(DetailName(), "");
        EXPECT_FALSE(UserData::GetFlag("UseItemLadder"));
        if (item) {
            EXPECT_TRUE(InBag(item)) << "a wrong item stays in the bag";
        }
        // The same shelf is tapped again in the next pass, so the old line is cleared and the
        // repeat guard outwaited; otherwise a stale line could satisfy the check.
        gm->HideTapText();
        Wait();
    }
    // Taken before Hold adds the ladder. With 2 items here the bag grows to 3, and using the
    // ladder must bring it back to 2.
    const int before = Occupied();
    Hold(Item::kLadder);
    TapRoom("GodShelf", 50);
    EXPECT_TRUE(UserData::GetFlag("UseItemLadder"));
    EXPECT_TRUE(Active(InRoom("Ladder")));
    EXPECT_FALSE(InBag(Item::kLadder));
    EXPECT_EQ(Occupied(), before) << "the ladder, and only the ladder, left the bag";
    EXPECT_EQ(UserData::selectedItem, 0);
    EXPECT_EQ(DetailName(), "") << "setting the ladder up does not open the shelf";
    EXPECT_EQ(Line(), "");
    Wait();
    TapRoom("GodShelf", 50);
    EXPECT_EQ(DetailName(), "Detail_GodShelf(Clone)");
    Close();
    EXPECT_TRUE(Active(InRoom("Ladder"))) << "the ladder stays after the room is rebuilt";
    Hold(Item::kSake);
    TapRoom("GodShelf", 50);
    EXPECT_EQ(DetailName(), "Detail_GodShelf(Clone)") << "a standing ladder takes no item";
    EXPECT_TRUE(InBag(Item::kSake));
}

// Pouring alone does not open the door: while GodShelfQuestClear is unset, a tap must neither set
// GameClear nor leave GameScene. GetItemLiquor changes just the line that is spoken.
TEST_F(Entrance, FrontDoorStaysShutAndSaysWhetherTheSakeHasBeenFound) {
    struct Case {
        bool liquor;
        const char* line;
    };
    const Case kCases[] = {
        {false, "玄関の扉はびくともしないにゃ"},
        {true, "まだ開かないにゃ…神様にお願いしてみるかにゃ"},
    };
    UserData::SetFlag("UseItemLiquor", true);  // poured, but the star is not answered yet
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.liquor);
        UserData::SetFlag("GetItemLiquor", c.liquor);
        Enter();
        TapRoom("DoorClose", 30);
        EXPECT_EQ(Line(), c.line);
        EXPECT_FALSE(Active(InRoom("DoorOpen")));
        EXPECT_FALSE(UserData::GetFlag("GameClear"));
        EXPECT_EQ(h.engine().sceneName(), "GameScene");
        gm->HideTapText();
    }
}

// The cat's presence follows GetItemLiquor when the room is built, hence the check before the flag
// is set and the second Enter() after it.
TEST_F(Entrance, WhiteCatWaitsByTheDoorOnceTheSakeIsFound) {
    EXPECT_FALSE(Active(InRoom("WhiteCat")));
    UserData::SetFlag("GetItemLiquor", true);
    Enter();
    TapRoom("WhiteCat", 30);
    EXPECT_EQ(Line(), "もうすぐ外に出られるにゃ！");
    gm->HideTapText();
    TapRoom("Ofuda", 30);
    EXPECT_EQ(Line(), "お札が貼ってあるにゃ。なんだかありがたい感じ");
}

TEST_F(Entrance, CupTakesOnlyTheSakeAndSaysNothingOnceFull) {
    UserData::SetFlag("UseItemLadder", true);
    Enter();
    Open("GodShelf");
    EXPECT_TRUE(Active(InDetail("Liquor1")));
    EXPECT_FLOAT_EQ(Alpha(InDetail("Liquor2")), 0) << "the full cup is there but unseen";
    EXPECT_FALSE(Active(InDetail("Shine1")));
    for (int item : {Item::kNone, Item::kLadder, Item::kStarPaper}) {
        SCOPED_TRACE(item);
        if (item) Hold(item);
        TapDetail("Liquor2", 30);
        EXPECT_EQ(Line(), kEmptyCup);
        EXPECT_FALSE(UserData::GetFlag("UseItemLiquor"));
        if (item) {
            EXPECT_TRUE(InBag(item));
        }
        gm->HideTapText();
        Wait();
    }
    TapDetail("Solt", 30);
    EXPECT_EQ(Line(), "盛り塩だにゃ。しょっぱそう");
    gm->HideTapText();
    TapDetail("ShrineCollider", 30);
    EXPECT_EQ(Line(), kShrine);
    EXPECT_EQ(DetailName(), "Detail_GodShelf(Clone)");
    gm->HideTapText();
    Pour();
    EXPECT_TRUE(UserData::GetFlag("UseItemLiquor"));
    EXPECT_FALSE(InBag(Item::kSake));
    // Lets the shine, due 42 frames after the pour, start first. Its sound would otherwise land in
    // the list that must stay empty below.
    h.Step(60);
    // The poured sake has left the bag, so Hold fetches another for the last pass. It shows that a
    // full cup refuses even the right item.
    for (int item : {Item::kNone, Item::kStarPaper, Item::kSake}) {
        SCOPED_TRACE(item);
        if (item) Hold(item);
        h.audio.clearStarts();
        TapDetail("Liquor2", 30);
        EXPECT_EQ(Line(), "") << "a full cup says nothing";
        EXPECT_TRUE(h.audio.starts().empty());
        if (item) {
            EXPECT_TRUE(InBag(item)) << "nothing more is poured or taken";
        }
        Wait();
    }
}

TEST_F(Entrance, PouredSakeFadesInAndTheShineFollowsAfterSevenTenths) {
    UserData::SetFlag("UseItemLadder", true);
    Enter();
    Open("GodShelf");
    h.audio.clearStarts();
    Pour();
    // Frames add up from the pour at 60 a second: 15 is 0.25 s, 36 is 0.6 s and 44 is about 0.73
    // s, just past the shine's start at 42.
    h.Step(15);  // a quarter second
    const float half = Alpha(InDetail("Liquor2"));
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 1);
    h.Step(21);  // 0.6 s: the cup is full, the shine not yet there
    EXPECT_FLOAT_EQ(Alpha(InDetail("Liquor2")), 1);
    EXPECT_FALSE(Active(InDetail("Shine1")));
    EXPECT_TRUE(Active(InDetail("Liquor1")));
    EXPECT_EQ(Plays("holy"), 0);
    h.Step(8);  // past 0.7 s
    EXPECT_EQ(Plays("holy"), 1);
    EXPECT_TRUE(Active(InDetail("Shine1")));
    EXPECT_FALSE(Active(InDetail("Liquor1")));
    EXPECT_LT(Alpha(InDetail("Shine1")), 0.5f) << "the shine fades in over a second";
    // Brings the count to 106. The shine started at about 42 and takes 60 frames to fade in, so it
    // is complete by about 102.
    h.Step(62);
    EXPECT_FLOAT_EQ(Alpha(InDetail("Shine1")), 1);
    ExpectPouredAndShining();
    EXPECT_EQ(Line(), "");

    // Every later opening shows the end state at once, silently.
    Close();
    h.audio.clearStarts();
    Open("GodShelf");
    ExpectPouredAndShining();
    EXPECT_EQ(Plays("holy"), 0);
}

TEST_F(Entrance, ShelfLeftBeforeTheShineStillShinesWhenReopened) {
    // Frames after the pour at which the shelf is closed or replaced; the shine is due at 42.
    // Those from 29 on leave the view alive (in the black-out) when the shine is due.
    const int kCloseAt[] = {1, 10, 27, 28, 29, 35, 41};
    UserData::SetFlag("UseItemLadder", true);
    for (bool replace : {false, true}) {
        for (int at : kCloseAt) {
            SCOPED_TRACE(std::to_string(at) + (replace ? " replaced" : " closed"));
            // Empties the cup again for the next pass; with the flag still set, the pour would do
            // nothing.
            UserData::SetFlag("UseItemLiquor", false);
            Enter();
            Open("GodShelf");
            Pour();
            // For 1 this steps no frames, so the shelf goes straight after the pour. For 41 it
            // steps 40, still short of the shine at 42.
            h.Step(at - 1);
            // Dropped here so that the later search sees just messages logged from the closing or
            // replacing onwards.
            h.engine().log().clear();
            if (replace) {
                gm->ShowDetail("GodShelf");
            } else {
                TapDetail("ButtonBatsu", 0);
            }
            // Long enough to pass frame 42 even when the shelf was left at frame 1, so a late
            // shine has had its chance to run before the log is searched.
            h.Step(80);
            EXPECT_TRUE(UserData::GetFlag("UseItemLiquor"));
            EXPECT_FALSE(InBag(Item::kSake));
            EXPECT_FALSE(h.Logged(": no object ")) << "the late shine looked into a dead view";
            if (!replace) {
                EXPECT_EQ(DetailName(), "");
                Open("GodShelf");
            }
            ExpectPouredAndShining();
            Close();
        }
    }
}

// One attempt at the star: the buttons in tapping order, and whether GodShelfQuestClear must be
// set afterwards.
struct TapCase {
    const char* name;
    std::vector<int> taps;
    bool solves;
};

// The taps count from the opening of the board, not as a sliding window: 3, 1, 2, 4, 5, 3, 5 ends
// in the right six and must still fail. A spoilt attempt is therefore mended by reopening, not by
// tapping on.
TEST_F(Entrance, StarOpensOnlyForOneToTwoFourFiveThreeFiveRightAfterOpening) {
    const TapCase kCases[] = {
        {"the answer", {1, 2, 4, 5, 3, 5}, true},
        {"a wrong sixth tap", {1, 2, 4, 5, 3, 4}, false},
        {"a wrong sixth and a seventh", {1, 2, 4, 5, 3, 4, 5}, false},
        {"a wrong first, then the answer", {3, 1, 2, 4, 5, 3, 5}, false},
        {"the answer turned round", {5, 3, 5, 4, 2, 1}, false},
        {"five of six", {1, 2, 4, 5, 3}, false},
    };
    UserData::SetFlag("UseItemLiquor", true);
    for (const TapCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A solved pass leaves this set, and the shelf would then show Shine2, leaving OpenQuest
        // no Shine1 to tap.
        UserData::SetFlag("GodShelfQuestClear", false);
        Enter();
        OpenQuest();
        h.audio.clearStarts();
        TapButtons(c.taps);
        EXPECT_EQ(Plays("syakuzyou"), static_cast<int>(c.taps.size())) << "every tap sounds";
        EXPECT_EQ(UserData::GetFlag("GodShelfQuestClear"), c.solves);
        EXPECT_EQ(Line(), c.solves ? kSolved : "") << "a wrong order says nothing";
        EXPECT_EQ(Plays("special"), c.solves ? 1 : 0);
        EXPECT_EQ(Plays("hazure"), 0);
        EXPECT_EQ(Active(InDetail("After")), c.solves);
        gm->HideTapText();
        Close();
    }
}

TEST_F(Entrance, AfterFadesInASecondAfterTheSolutionAndTheButtonsFallSilent) {
    UserData::SetFlag("UseItemLiquor", true);
    OpenQuest();
    TapButtons({1, 2, 4, 5, 3});
    // Tapped apart from the first five with no frames added, so the steps below count from the
    // solution: 57 frames is 0.95 s, 90 is 1.5 s and 121 is just over 2 s.
    TapDetail("Button5", 0);
    ASSERT_TRUE(UserData::GetFlag("GodShelfQuestClear"));
    EXPECT_TRUE(Active(InDetail("After")));
    h.Step(57);  // 0.95 s
    EXPECT_FLOAT_EQ(Alpha(InDetail("After")), 0) << "still unseen in the first second";
    h.Step(33);  // 1.5 s
    EXPECT_GT(Alpha(InDetail("After")), 0);
    EXPECT_LT(Alpha(InDetail("After")), 1);
    h.Step(31);  // 2 s
    EXPECT_FLOAT_EQ(Alpha(InDetail("After")), 1);
    gm->HideTapText();
    h.audio.clearStarts();
    Wait();
    for (int n = 1; n <= 5; ++n) {
        rt::Object* b = InDetail("Button" + std::to_string(n));
        ASSERT_NE(b, nullptr);
        // The buttons keep their hit area, so the silence checked below cannot come from their
        // having nothing to tap.
        EXPECT_TRUE(rt::PointerSystem::worldHitRect(*b).has_value());
        h.Tap(*b);  // under "After" now: whatever is on top takes the tap
    }
    h.Step(50);
    EXPECT_EQ(Plays("syakuzyou"), 0);
    EXPECT_EQ(DetailName(), "Detail_GodShelf(Clone)") << "the lit board leads back";
}

TEST_F(Entrance, SolvedButtonsAreSilentEvenWhenReached) {
    // The buttons' own handler, reached directly: once solved it does nothing at all.
    UserData::SetFlag("UseItemLiquor", true);
    OpenQuest();
    TapButtons({1, 2, 4, 5, 3, 5});
    ASSERT_TRUE(UserData::GetFlag("GodShelfQuestClear"));
    gm->HideTapText();
    rt::Object* after = InDetail("After");
    ASSERT_NE(after, nullptr);
    after->setActive(false);  // uncover the buttons
    h.audio.clearStarts();
    Wait();
    TapButtons({1, 2, 3, 4, 5});
    EXPECT_EQ(Plays("syakuzyou"), 0);
    EXPECT_EQ(Line(), "");
}

// Taps left over from the first visit would spoil the second: after 1, 2, 4 the right answer would
// arrive as 1, 2, 4, 1, 2, 4, 5, 3, 5 and fail.
TEST_F(Entrance, ReopeningTheStarClearsItsTaps) {
    struct Case {
        const char* name;
        std::vector<int> before;
        bool byDownButton;
    };
    const Case kCases[] = {
        {"a spoilt attempt, closed by the cross", {3, 1, 2}, false},
        {"half the answer, closed by the down arrow", {1, 2, 4}, true},
        {"six wrong taps", {5, 5, 5, 5, 5, 5}, false},
    };
    // Needed here because the shelf is reopened by tapping it in the room, where the ladder is
    // checked.
    UserData::SetFlag("UseItemLadder", true);
    UserData::SetFlag("UseItemLiquor", true);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        UserData::SetFlag("GodShelfQuestClear", false);
        Enter();
        OpenQuest();
        TapButtons(c.before);
        if (c.byDownButton) {
            TapUi("DownButton");
        } else {
            TapDetail("ButtonBatsu", 0);
        }
        h.Step(50);
        EXPECT_EQ(DetailName(), "") << "closing goes to the room";
        TapRoom("GodShelf", 50);
        TapDetail("Shine1", 50);
        ASSERT_EQ(DetailName(), "Detail_GodShelfQuest(Clone)");
        TapButtons({1, 2, 4, 5, 3, 5});
        EXPECT_TRUE(UserData::GetFlag("GodShelfQuestClear"));
        gm->HideTapText();
        Close();
    }
}

TEST_F(Entrance, ButtonsShowThePushedPictureWhileHeld) {
    UserData::SetFlag("UseItemLiquor", true);
    OpenQuest();
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        rt::Object* b = InDetail("Button" + std::to_string(n));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(SpriteOf(b), "DetailGodShelfQuest_Button");
        const auto r = rt::PointerSystem::worldHitRect(*b);
        ASSERT_TRUE(r.has_value());
        // Down and Up are pushed separately, instead of a whole tap, so that the sprite can be
        // read in between. Going through buttons 1 to 5 makes at most five taps, too few to solve
        // the board and change the view midway.
        h.engine().pushPointer({rt::PointerInput::Down, r->center(), 0});
        h.Step(5);
        EXPECT_EQ(SpriteOf(b), "DetailGodShelfQuest_ButtonPush");
        h.engine().pushPointer({rt::PointerInput::Up, r->center(), 0});
        h.Step(5);
        EXPECT_EQ(SpriteOf(b), "DetailGodShelfQuest_Button");
    }
}

TEST_F(Entrance, SolvedStarLeadsBackToTheShiningShelfOverTheOpenDoor) {
    UserData::SetFlag("UseItemLadder", true);
    UserData::SetFlag("GetItemLiquor", true);
    Enter();
    // The whole way from the bag: sake poured, shine tapped, star answered.
    Open("GodShelf");
    Pour();
    // Covers the shine's start at 42 frames and its one-second fade, so Shine1 is fully there when
    // tapped.
    h.Step(120);
    TapDetail("Shine1", 50);
    ASSERT_EQ(DetailName(), "Detail_GodShelfQuest(Clone)");
    TapButtons({1, 2, 4, 5, 3, 5});
    // Two seconds, the time After needs to appear in full before it is tapped.
    h.Step(120);
    gm->HideTapText();
    TapDetail("After", 0);
    h.Step(50);
    EXPECT_EQ(DetailName(), "Detail_GodShelf(Clone)");
    EXPECT_TRUE(UserData::isDetail);
    EXPECT_TRUE(Active(InDetail("Shine2")));
    EXPECT_FALSE(Active(InDetail("Shine1"))) << "the solved shelf no longer opens the star";
    EXPECT_TRUE(Active(InDetail("Liquor2")));
    // No Enter() was called since the star was solved, so the way back itself must have rebuilt
    // the room.
    EXPECT_TRUE(Active(InRoom("DoorOpen"))) << "the room below was rebuilt with the door open";
    EXPECT_FALSE(Active(InRoom("DoorClose")));
    TapDetail("ShrineCollider", 50);
    EXPECT_EQ(Line(), kShrine) << "the shrine only speaks now";
    EXPECT_EQ(DetailName(), "Detail_GodShelf(Clone)");
    TapDetail("ButtonBatsu", 50);
    EXPECT_EQ(DetailName(), "");
    EXPECT_TRUE(Active(InRoom("DoorOpen")));
}

// GodShelfQuestClear alone opens the door; the ladder and sake flags are not set here.
TEST_F(Entrance, OpenDoorClearsTheGameAndShowsTheEnding) {
    UserData::SetFlag("GodShelfQuestClear", true);
    Enter();
    EXPECT_FALSE(Active(InRoom("DoorClose")));
    // With no frames added, GameClear is checked right after the tap, before the 60 frames allowed
    // for the change of scene.
    TapRoom("DoorOpen", 0);
    EXPECT_TRUE(UserData::GetFlag("GameClear"));
    h.Step(60);
    EXPECT_EQ(h.engine().sceneName(), "MangaScene");
    h.Step(10);
    EXPECT_FALSE(h.engine().findActive("Ending").empty()) << "the story scene tells the ending";
    EXPECT_TRUE(h.engine().findActive("Opening").empty());
}

}  // namespace
}  // namespace game::test
