// The sickroom (rooms 5, 6, 7), its details and its three puzzles on the real templates.
#include <gtest/gtest.h>

#include <functional>

#include "game/Items.h"
#include "runtime/Graphic.h"
#include "runtime/Label.h"
#include "runtime/SpriteRenderer.h"
#include "tests/unit/game/GameSceneFixture.h"

namespace game::test {
namespace {

class Sickroom : public GameScene {
  protected:
    // The flags are written before Start so that the scene already finds them when it comes up. A
    // test that needs the stroll clears its flag again before it enters room 6.
    void SetUp() override {
        UserData::SetFlag("SwitchChange", true);
        // The boss cat's stroll is tested on its own; elsewhere it would hold the arrows.
        UserData::SetFlag("BossCatMoveEndR5", true);
        Start();
    }
    // A missing object, renderer or sprite gives "", so a comparison with a sprite name fails with
    // a message instead of crashing.
    std::string SpriteOf(const std::string& n) {
        rt::Object* o = InDetail(n);
        auto* sr = o ? o->getComponent<rt::SpriteRenderer>() : nullptr;
        return sr && sr->sprite ? sr->sprite->name : "";
    }
};

// The three puzzles of the sickroom, by what sets them apart.
struct PuzzleCase {
    const char* name;
    int room;
    const char* detail;
    const char* input;  // "Button" or "Panel"
    int inputs;
    int values;  // a tap turns value v into the next one, the last back to the first
    int first;   // the value of a fresh game and of a reset
    // Prefix of the sprite's name; the value is appended, so the desk's value 3 shows
    // "DetailDeskQuest_Button3".
    const char* sprite;
    // Reads the saved value of an input; inputs count from 1, as in the object names.
    std::function<int(int)> stored;
    std::function<void(int, int)> store;
};

// The values run from first to first + values - 1: 1 to 5 on the desk, 1 to 6 on the mirror, 0 to
// 9 on the clock.
const PuzzleCase kPuzzles[] = {
    {"desk", 6, "DeskQuest", "Button", 8, 5, 1, "DetailDeskQuest_Button",
     UserData::GetDeskQuestAnswer, UserData::SetDeskQuestAnswer},
    {"mirror", 7, "MirrorQuest", "Button", 4, 6, 1, "DetailMirrorQuest_Button",
     UserData::GetMirrorQuestAnswer, UserData::SetMirrorQuestAnswer},
    {"clock", 7, "ClockQuest", "Panel", 4, 10, 0, "DetailClockQuest_Number",
     UserData::GetClockQuestAnswer, UserData::SetClockQuestAnswer},
};

// The steps build on each other: a full round brings the last input back to its first value, one
// more tap on each input then leaves them all at first + 1, and that setting is both what
// reopening must show and the wrong answer given to OK.
TEST_F(Sickroom, PuzzleInputsTurnRoundAreSavedAndAWrongJudgementResetsThem) {
    for (const PuzzleCase& p : kPuzzles) {
        SCOPED_TRACE(p.name);
        Enter(p.room);
        Open(p.detail);
        h.Step(20);
        const std::string last = std::string(p.input) + std::to_string(p.inputs);
        EXPECT_EQ(SpriteOf(last), p.sprite + std::to_string(p.first)) << "a fresh game";
        h.audio.clearStarts();
        // As many taps as there are values makes one full round; on the desk 1, 2, 3, 4, 5 and
        // back to 1.
        for (int i = 0; i < p.values; ++i) TapDetail(last);
        EXPECT_EQ(p.stored(p.inputs), p.first) << "a full round comes back";
        int sounds = 0;
        for (auto& s : h.audio.starts()) sounds += s.clip == "pyoko" ? 1 : 0;
        EXPECT_EQ(sounds, p.values) << "each tap clicks";
        // Each input moves on by one, to 2 on the desk and the mirror and to 1 on the clock, so a
        // lost save would show as the first value after reopening.
        for (int n = 1; n <= p.inputs; ++n) TapDetail(std::string(p.input) + std::to_string(n));
        Close();
        Open(p.detail);
        h.Step(20);
        EXPECT_EQ(SpriteOf(last), p.sprite + std::to_string(p.first + 1)) << "kept on reopening";
        TapDetail("ButtonOK", 70);
        EXPECT_EQ(Line(), "ハズレにゃ");
        // The save and the picture are checked separately, since resetting one does not prove that
        // the other followed.
        for (int n = 1; n <= p.inputs; ++n) {
            EXPECT_EQ(p.stored(n), p.first) << "input " << n << " reset in the save";
            EXPECT_EQ(SpriteOf(std::string(p.input) + std::to_string(n)),
                      p.sprite + std::to_string(p.first));
        }
        gm->HideTapText();
        Close();
    }
}

// 77 lies above and -3 below the range of all three puzzles. Only the picture is checked here, not
// whether the saved number is corrected.
TEST_F(Sickroom, DamagedSavedInputsShowTheFirstValue) {
    for (const PuzzleCase& p : kPuzzles) {
        SCOPED_TRACE(p.name);
        p.store(1, 77);
        p.store(2, -3);
        Enter(p.room);
        Open(p.detail);
        h.Step(20);
        for (int n : {1, 2})
            EXPECT_EQ(SpriteOf(std::string(p.input) + std::to_string(n)),
                      p.sprite + std::to_string(p.first));
        Close();
    }
}

TEST_F(Sickroom, ClockTakesTheTimeInTheMorningAndInTheEvening) {
    struct Setting {
        std::array<int, 4> digits;
        bool opens;
    };
    // Both 09:30 and 21:30 open the clock. The others cover right hours with wrong minutes, the
    // right digits in shifted places (93:00) and the untouched clock (00:00).
    const Setting kSettings[] = {
        {{0, 9, 3, 0}, true},  {{2, 1, 3, 0}, true},  {{0, 9, 2, 1}, false},
        {{2, 1, 0, 0}, false}, {{9, 3, 0, 0}, false}, {{0, 0, 0, 0}, false},
    };
    for (const Setting& s : kSettings) {
        SCOPED_TRACE(std::to_string(s.digits[0]) + std::to_string(s.digits[1]) + ":" +
                     std::to_string(s.digits[2]) + std::to_string(s.digits[3]));
        // An earlier setting may have solved the clock, and a solved clock would not judge the new
        // digits.
        UserData::SetFlag("ClockQuestClear", false);
        // The digits go straight into the save before the view opens, so the view has to load them
        // from there.
        for (int n = 1; n <= 4; ++n) UserData::SetClockQuestAnswer(n, s.digits[n - 1]);
        Enter(7);
        Open("ClockQuest");
        h.Step(20);
        TapDetail("ButtonOK", 70);
        EXPECT_EQ(UserData::GetFlag("ClockQuestClear"), s.opens);
        EXPECT_EQ(Line(), s.opens ? "正解にゃ" : "ハズレにゃ");
        gm->HideTapText();
        if (s.opens) {
            h.audio.clearStarts();
            // The clear flag now locks the panels: a tap neither changes the saved digit nor
            // clicks.
            TapDetail("Panel1");
            EXPECT_EQ(UserData::GetClockQuestAnswer(1), s.digits[0]) << "solved: the panels stay";
            EXPECT_FALSE(Played("pyoko"));
            TapDetail("ButtonOK", 50);
            EXPECT_EQ(DetailName(), "Detail_RightRack(Clone)") << "OK leads back to the rack";
            EXPECT_TRUE(Active(InDetail("ClockOpen")));
            // The rack is a detail as well, so going back to it must not mark the detail view as
            // closed.
            EXPECT_TRUE(UserData::isDetail);
        }
        Close();
    }
}

// On a solved puzzle OK and the close button part ways: OK goes to the parent view, if there is
// one, while the close button goes straight to the room.
TEST_F(Sickroom, SolvedPuzzlesLeadBackToTheirParent) {
    struct Case {
        const char* flag;
        int room;
        const char* detail;
        const char* parent;  // "" closes to the room
    };
    const Case kCases[] = {
        {"DeskQuestClear", 6, "DeskQuest", ""},
        {"MirrorQuestClear", 7, "MirrorQuest", "Detail_Mirror(Clone)"},
        {"ClockQuestClear", 7, "ClockQuest", "Detail_RightRack(Clone)"},
    };
    // Without this the mirror, which is one of the parents, would start its ghost scene when it
    // opens and lock input.
    UserData::SetFlag("Room7ShowGhost", true);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.detail);
        UserData::SetFlag(c.flag, true);
        Enter(c.room);
        Open(c.detail);
        h.Step(20);
        TapDetail("ButtonOK", 50);
        EXPECT_EQ(DetailName(), c.parent);
        // The desk has no parent, so OK has already closed it; the other two are still showing
        // theirs.
        if (*c.parent) Close();
        Open(c.detail);
        h.Step(20);
        TapDetail("ButtonBatsu", 50);
        EXPECT_EQ(DetailName(), "") << "the close button always goes to the room";
    }
}

TEST_F(Sickroom, DeskSolutionDropsTheButtonAndPlaysTheRollOnce) {
    const int kSolution[] = {1, 2, 3, 4, 5, 1, 1, 1};
    // Filling in the save spares the taps; the judgement still runs through OK.
    for (int n = 1; n <= 8; ++n) UserData::SetDeskQuestAnswer(n, kSolution[n - 1]);
    Enter(6);
    Open("DeskQuest");
    h.Step(20);
    TapDetail("ButtonOK", 70);
    EXPECT_TRUE(UserData::GetFlag("DeskQuestClear"));
    EXPECT_EQ(Line(), "引き出しが開いたにゃ");
    gm->HideTapText();
    // Cleared here so that the roll found below can only come from the taps after the solution.
    h.audio.clearStarts();
    TapDetail("Button1");
    EXPECT_EQ(UserData::GetDeskQuestAnswer(1), 1) << "solved: the buttons stay";
    EXPECT_FALSE(Played("pyoko"));
    // The first OK judged the answer and left the view open; this second one closes it, and the
    // room then shows the dropped button with its sound.
    TapDetail("ButtonOK", 50);
    EXPECT_EQ(DetailName(), "");
    EXPECT_TRUE(Played("stone-rolls"));
    EXPECT_TRUE(Active(InRoom("DropButton")));
    EXPECT_FALSE(Active(InRoom("DeskQuest1")));
    h.audio.clearStarts();
    // Leaving for room 5 makes room 6 come up afresh with the puzzle solved, where a roll tied to
    // the clear flag alone would play again.
    Enter(5);
    Enter(6);
    EXPECT_FALSE(Played("stone-rolls")) << "only the first showing after the solution";
}

TEST_F(Sickroom, CupboardDoorsNeedTheirHandlesAndShowShutOnEveryOpening) {
    Enter(5);
    Open("Cupboard");
    h.Step(20);
    // No item, the other door's handle and an unrelated item must all be refused with the same
    // line. kNone counts as false, so that round holds nothing.
    for (int item : {Item::kNone, Item::kBlueHandle, Item::kGloves}) {
        if (item) Hold(item);
        TapDetail("DoorHandleLeft1", 70);
        EXPECT_EQ(Line(), "取手が外れているにゃ") << "item " << item;
        EXPECT_FALSE(UserData::GetFlag("UseItemHandleRed"));
        if (item) {
            EXPECT_TRUE(InBag(item)) << "a wrong item stays in the bag";
        }
        gm->HideTapText();
        // Waits out the guard against repeated taps, or the next tap could be dropped and the
        // check would prove nothing.
        h.Step(70);
    }
    TapDetail("DoorCloseLeft");
    EXPECT_FALSE(Active(InDetail("DoorOpenLeft"))) << "no handle, no opening";
    // Fitting the handle and opening the door take separate taps: the first uses up the handle and
    // sets its flag, the next one opens the door.
    Hold(Item::kRedHandle);
    TapDetail("DoorHandleLeft1");
    EXPECT_TRUE(UserData::GetFlag("UseItemHandleRed"));
    EXPECT_FALSE(InBag(Item::kRedHandle));
    EXPECT_FALSE(UserData::GetFlag("DoorLeftOpen")) << "fitting the handle does not open it";
    h.audio.clearStarts();
    h.Step(70);  // past the door's guard against repeated taps
    TapDetail("DoorCloseLeft");
    EXPECT_TRUE(Played("small_door"));
    EXPECT_TRUE(Active(InDetail("DoorOpenLeft")));
    TapDetail("Gloves", 70);
    EXPECT_TRUE(InBag(Item::kGloves));
    gm->HidePopup();
    gm->HideTapText();
    // Stands in for fitting the right handle, so that both doors can be opened below.
    UserData::SetFlag("UseItemHandleBlue", true);
    // The first visit leaves both doors open, so the second proves that the open state is not
    // carried over. The gloves taken earlier stay gone, while the key, never picked up, is there
    // each time.
    for (int visit = 0; visit < 2; ++visit) {
        Close();
        Open("Cupboard");
        h.Step(20);
        EXPECT_TRUE(Active(InDetail("DoorCloseLeft"))) << "visit " << visit;
        EXPECT_TRUE(Active(InDetail("DoorCloseRight"))) << "visit " << visit;
        EXPECT_TRUE(Active(InDetail("DoorHandleLeft2")));
        TapDetail("DoorCloseLeft");
        TapDetail("DoorCloseRight");
        EXPECT_TRUE(Active(InDetail("DoorOpenRight")));
        EXPECT_FALSE(Active(InDetail("Gloves"))) << "the shelf stays empty";
        EXPECT_TRUE(Active(InDetail("Key")));
    }
}

TEST_F(Sickroom, PillowSlidesUpAndIsBackOnTheNextVisit) {
    Enter(5);
    rt::Object* pillow = InRoom("PillowRight");
    ASSERT_NE(pillow, nullptr);
    // The sheet lies under the pillow, so this tap must not reach it.
    TapRoom("Medicine", 50);
    EXPECT_EQ(DetailName(), "") << "the pillow covers the sheet";
    // Moving the pillow raises it by 100 and sets its flag, which frees the sheet for the next
    // tap.
    TapRoom("PillowRight", 40);
    EXPECT_FLOAT_EQ(InRoom("PillowRight")->transform().position.y, 100);
    EXPECT_TRUE(UserData::GetFlag("PillowRightMove"));
    TapRoom("Medicine", 50);
    EXPECT_EQ(DetailName(), "Detail_Medicine(Clone)");
    TapDetail("Sheet1", 30);
    EXPECT_TRUE(Active(InDetail("Sheet2")));
    Close();
    // Closing the detail puts the pillow back and clears the flag, so the flag lasts for one look
    // only and does not record progress.
    EXPECT_FLOAT_EQ(InRoom("PillowRight")->transform().position.y, 0);
    EXPECT_FALSE(UserData::GetFlag("PillowRightMove"));
    Open("Medicine");
    EXPECT_TRUE(Active(InDetail("Sheet1"))) << "the sheet opens on its first side";
    EXPECT_FALSE(Active(InDetail("Sheet2")));
}

// Unlike the cupboard, the lamp gives no hint: with no item or a wrong one there is no line, no
// sound and no flag.
TEST_F(Sickroom, LampSpotIgnoresEverythingButTheButton) {
    Enter(6);
    Open("Desk");
    h.Step(20);
    for (int item : {Item::kNone, Item::kRedHandle}) {
        if (item) Hold(item);
        h.audio.clearStarts();
        TapDetail("Button1", 30);
        EXPECT_EQ(Line(), "") << "item " << item;
        EXPECT_TRUE(h.audio.starts().empty());
        EXPECT_FALSE(UserData::GetFlag("UseItemButtonLight"));
        // Gives a late line or sound time to finish and lets the tap guard run out before the next
        // round.
        h.Step(70);
    }
    EXPECT_TRUE(InBag(Item::kRedHandle));
    Hold(Item::kButton);
    TapDetail("Button1");
    EXPECT_TRUE(Played("switch"));
    EXPECT_TRUE(Active(InDetail("Shine")));
    // With the lamp lit, the paper opened from the desk shows its second picture, and the room
    // must show the same state after closing.
    TapDetail("PaperCollider", 50);
    EXPECT_EQ(DetailName(), "Detail_Paper(Clone)");
    EXPECT_TRUE(Active(InDetail("Paper2")));
    TapDetail("ButtonBatsu", 50);
    EXPECT_EQ(DetailName(), "") << "the paper closes to the room, not to the desk";
    EXPECT_TRUE(Active(InRoom("StandLight3")));
    EXPECT_TRUE(Active(InRoom("Paper2")));
}

// Each step opens only after the one before: two taps bare the board, the screwdriver releases it,
// a tap opens it, and then what lies behind can be taken.
TEST_F(Sickroom, PosterTwoTapsThenScrewsThenBoardThenCross) {
    Enter(6);
    TapRoom("Poster1", 70);
    EXPECT_TRUE(Active(InRoom("Poster2")));
    EXPECT_FALSE(Active(InRoom("PosterCollider"))) << "one tap does not uncover the board";
    TapRoom("Poster2", 70);
    EXPECT_TRUE(Active(InRoom("Poster3")));
    TapRoom("PosterCollider", 50);
    ASSERT_EQ(DetailName(), "Detail_Poster(Clone)");
    h.Step(20);
    TapDetail("CloseBase", 30);
    EXPECT_FALSE(UserData::GetFlag("PosterOpen")) << "the screws still hold it";
    EXPECT_EQ(Line(), "");
    // A tool that does not fit gets a hint and stays in the bag; with nothing held, the tap on the
    // board above stayed silent.
    Hold(Item::kHammer);
    TapDetail("Nail", 70);
    EXPECT_EQ(Line(), "ネジで留めてあるにゃ");
    EXPECT_TRUE(InBag(Item::kHammer));
    gm->HideTapText();
    Hold(Item::kScrewdriver);
    TapDetail("Nail", 30);
    EXPECT_TRUE(UserData::GetFlag("UseItemDriver"));
    TapDetail("CloseBase", 30);
    EXPECT_TRUE(UserData::GetFlag("PosterOpen"));
    // The object is called Hammer, but with the hammer already in the bag, tapping it here yields
    // kRedCross1.
    TapDetail("Hammer", 70);
    EXPECT_TRUE(InBag(Item::kRedCross1));
    EXPECT_EQ(Line(), "赤い十字架を手に入れた");
    gm->HidePopup();
    gm->HideTapText();
    Close();
    EXPECT_TRUE(Active(InRoom("Poster6")));
    // The room keeps one object for each stage of the poster, and only the last may show;
    // otherwise an older stage would lie over it.
    for (const char* gone : {"Poster1", "Poster2", "Poster3", "Poster4", "Poster5"})
        EXPECT_FALSE(Active(InRoom(gone))) << gone;
}

// The ghost locks input through isAnimation and must release it even if its view is gone, or the
// arrows would stay dead.
TEST_F(Sickroom, MirrorGhostPlaysOnceAndEndsOnTimeEvenWhenClosedEarly) {
    Enter(7);
    Open("Mirror");
    EXPECT_TRUE(Active(InDetail("MirrorGhost")));
    EXPECT_TRUE(UserData::isAnimation);
    TapDetail("MirrorQuest1");
    TapDetail("MirrorClose");
    EXPECT_EQ(Line(), "") << "the mirror's taps wait for the ghost";
    // Closed under a second after it opened: the ghost still ends at 1.5 s, over the room.
    TapDetail("ButtonBatsu", 20);
    EXPECT_EQ(DetailName(), "") << "not the puzzle: it waited for the ghost";
    // The flag is set when the ghost ends, not when it starts, so at this point it must still be
    // off.
    EXPECT_FALSE(UserData::GetFlag("Room7ShowGhost"));
    // At 60 frames a second the ghost ends on frame 90; these frames carry the count past that
    // with the mirror already closed.
    h.Step(40);
    EXPECT_TRUE(UserData::GetFlag("Room7ShowGhost"));
    EXPECT_EQ(Line(), "今のはなんだにゃ！？");
    EXPECT_FALSE(UserData::isAnimation);
    gm->HideTapText();
    h.Step(70);
    // From room 7 the left arrow leads to room 6, which shows that the input lock is really gone.
    TapUi("LeftButton");
    h.Step(50);
    EXPECT_EQ(UserData::nowRoomNumber, 6) << "the arrows work again";
    Enter(7);
    Open("Mirror");
    EXPECT_FALSE(Active(InDetail("MirrorGhost")));
    EXPECT_FALSE(UserData::isAnimation);
    // With the ghost already seen, the same tap that was ignored before answers at once.
    TapDetail("MirrorClose", 10);
    EXPECT_EQ(Line(), "こっこわいにゃ～");
}

// The flag is saved at the tap, while the fade and the line belong to the open view. Closing early
// drops those two, and reopening must build the finished picture from the flag.
TEST_F(Sickroom, SyringeClosedBeforeTheLineStillLeavesThePurpleBottle) {
    Enter(7);
    Open("LeftRack");
    h.Step(20);
    Hold(Item::kSyringe);
    TapDetail("BottleBlue");
    EXPECT_TRUE(UserData::GetFlag("UseItemSyringe"));
    EXPECT_TRUE(Active(InDetail("BottleBlue"))) << "the purple fades in over the blue first";
    TapDetail("ButtonBatsu", 40);
    h.Step(60);
    EXPECT_EQ(Line(), "") << "the delayed line went with the view";
    Open("LeftRack");
    EXPECT_FALSE(Active(InDetail("BottleBlue")));
    rt::Object* purple = InDetail("BottlePurple");
    ASSERT_TRUE(Active(purple));
    // Full opacity rules out a bottle left part-way through its fade.
    EXPECT_FLOAT_EQ(purple->getComponent<rt::Graphic>()->color.a, 1.0f);
    TapDetail("BottlePurple", 30);
    EXPECT_EQ(Line(), "薬のビンだにゃ。勝手に飲んじゃダメにゃ");
}

TEST_F(Sickroom, SinkGivesTheSyringeForTheTweezersAndKeepsTheBloodBag) {
    Enter(7);
    Open("Sink");
    h.Step(20);
    Hold(Item::kBloodBag);
    TapDetail("Base", 30);
    EXPECT_EQ(Line(), "ここじゃない気がするにゃ");
    EXPECT_TRUE(InBag(Item::kBloodBag));
    gm->HideTapText();
    h.Step(70);
    gm->OnClickItemBag(1);  // deselect
    // Makes sure nothing is selected, whatever the click on the bag did.
    UserData::selectedItem = 0;
    TapDetail("Base", 30);
    EXPECT_EQ(Line(), "") << "the basin says nothing otherwise";
    Hold(Item::kTweezers);
    // The swap happens within one tap: the tweezers leave and the syringe arrives together, so
    // closing the view cannot leave the player without both.
    TapDetail("Shine", 10);
    EXPECT_FALSE(InBag(Item::kTweezers));
    EXPECT_TRUE(InBag(Item::kSyringe)) << "given in the same tap";
    // Either sign of the item popup will do, the object on screen or the flag.
    EXPECT_TRUE(Shown("Popup_GetItem(Clone)") || UserData::showPopup);
    EXPECT_FALSE(Active(InDetail("Shine")));
}

TEST_F(Sickroom, RightRackNeedsTheLongHandBeforeThePuzzle) {
    Enter(7);
    Open("RightRack");
    h.Step(20);
    TapDetail("NeedleCollider", 70);
    EXPECT_EQ(Line(), "時計の長い針がないにゃ");
    gm->HideTapText();
    h.Step(70);
    Hold(Item::kLongHand);
    TapDetail("NeedleCollider", 30);
    EXPECT_TRUE(UserData::GetFlag("UseItemClockNeedleLong"));
    EXPECT_FALSE(InBag(Item::kLongHand));
    gm->HideTapText();
    // Once fitted, the hand becomes the way into the puzzle; before that, the collider only
    // reported it missing.
    TapDetail("NeedleLong1", 50);
    EXPECT_EQ(DetailName(), "Detail_ClockQuest(Clone)");
}

TEST_F(Sickroom, BossCatLeavesTheFrontRoomsArrowsAsTheyWere) {
    // Undoes what SetUp did; room 6 has not been entered yet, so the stroll is still to come.
    UserData::SetFlag("BossCatMoveEndR5", false);
    Enter(6);
    EXPECT_TRUE(UserData::isAnimation);
    EXPECT_FALSE(Shown("LeftButton"));
    // Cut off by a detail: the lock goes, the arrows come back, and the stroll plays again.
    Open("Window");
    Close();
    h.Step(400);
    EXPECT_TRUE(UserData::GetFlag("BossCatMoveEndR5"));
    EXPECT_FALSE(UserData::isAnimation);
    EXPECT_TRUE(Shown("LeftButton"));
    EXPECT_TRUE(Shown("RightButton"));
    EXPECT_TRUE(Shown("DownButton"));
    // Going out and back in shows that the end flag, not just the finished animation, keeps the
    // cat away.
    Enter(5);
    Enter(6);
    EXPECT_FALSE(UserData::isAnimation) << "it strolls once";
    EXPECT_FALSE(Active(InRoom("BossCat")));
}

}  // namespace
}  // namespace game::test
