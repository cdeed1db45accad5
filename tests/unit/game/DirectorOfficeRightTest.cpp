// The right wall of the director's office (room 10): the bracket, the button in the bookshelf,
// the sliding shelf and the door behind it, the note and the ladder, on the real templates.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/BlackOutController.h"
#include "game/Items.h"
#include "runtime/Label.h"
#include "runtime/PointerSystem.h"
#include "runtime/SpriteRenderer.h"
#include "tests/unit/game/GameSceneFixture.h"

namespace game::test {
namespace {

constexpr const char* kSlideLine = "本棚が動いたにゃ！";
constexpr float kShelfClosedX = 60;
constexpr float kShelfMovedX = -340;

class DirectorOfficeRight : public GameScene {
  protected:
    void SetUp() override { Start(); }
    /// Enters room 10 and runs until its view has activated.
    void Enter() {
        // A slide lasts 2.2 s, or 132 frames at 60 a second, so one that begins on entry is still
        // running when Enter returns after 50. Tests that need it finished have to step on.
        UserData::nowRoomNumber = 10;
        gm->ChangeRoom(10);
        h.Step(50);
        ASSERT_NE(View(gm->room), nullptr);
    }
    // Fetches the item without looking in the bag first, so it suits an item not held yet; a
    // second Hold would ask for another one. A full bag fails the first assert.
    void Hold(int item) {
        ASSERT_TRUE(gm->GetItem(item, false));
        for (int s = 1; s <= 6; ++s) {
            if (UserData::GetItemNumber(s) == item) gm->OnClickItemBag(s);
        }
        ASSERT_EQ(UserData::selectedItem, item);
    }
    int Played(const std::string& clip) {
        int n = 0;
        for (auto& s : h.audio.starts()) n += s.clip == clip ? 1 : 0;
        return n;
    }
    float ShelfX() { return InRoom("BookShelf")->transform().position.x; }
    /// Presses the bookshelf button with the bracket unbolted and closes the detail; returns
    /// once the rebuilt room has started the slide (its first frame).
    void PressAndClose() {
        UserData::SetFlag("UseItemSpanner", true);
        Enter();
        TapRoom("ButtonCollider", 50);
        ASSERT_EQ(DetailName(), "Detail_BookShelf(Clone)");
        // A fresh view ignores taps for a moment; without this wait the press could be lost.
        h.Step(20);
        TapDetail("Button");
        ASSERT_TRUE(UserData::GetFlag("ButtonPush"));
        h.audio.clearStarts();
        TapDetail("ButtonBatsu", 1);
        // Steps one frame at a time so that the return falls on the frame isAnimation rises, which
        // the slide test takes as frame 0. The limit of 60 ends the loop when no slide comes, and
        // the assert reports it.
        for (int i = 0; i < 60 && !UserData::isAnimation; ++i) h.Step();
        ASSERT_TRUE(UserData::isAnimation) << "the rebuilt room starts the slide";
        ASSERT_EQ(DetailName(), "");
    }
};

TEST_F(DirectorOfficeRight, ButtonWorksOnceTheBracketIsUnbolted) {
    struct Case {
        bool unbolted, removed, pushes;
    };
    // The second and third case differ only in PlateRemove and both push: the bracket has to be
    // unbolted, but need not be taken away.
    const Case kCases[] = {{false, false, false}, {true, false, true}, {true, true, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("unbolted ") + (c.unbolted ? "1" : "0") + " removed " +
                     (c.removed ? "1" : "0"));
        UserData::SetFlag("ButtonPush", false);
        UserData::SetFlag("UseItemSpanner", c.unbolted);
        UserData::SetFlag("PlateRemove", c.removed);
        Enter();
        Open("BookShelf");
        h.Step(20);
        h.audio.clearStarts();
        TapDetail("Button", 10);
        EXPECT_EQ(UserData::GetFlag("ButtonPush"), c.pushes);
        EXPECT_EQ(Line(), c.pushes ? "" : "何かがつっかえていて動かないにゃ");
        EXPECT_EQ(Played("switch"), c.pushes ? 1 : 0);
        EXPECT_EQ(Active(InDetail("ButtonPush")), c.pushes);
        EXPECT_EQ(Active(InDetail("Button")), !c.pushes);
        gm->HideTapText();
        // Reopened, the detail shows the button as the flag left it.
        Open("BookShelf");
        EXPECT_EQ(Active(InDetail("ButtonPush")), c.pushes);
        EXPECT_EQ(Active(InDetail("Button")), !c.pushes);
        UserData::SetFlag("ButtonPush", false);  // no slide on the next Enter
    }
}

TEST_F(DirectorOfficeRight, ShelfSlidesOnClosingTheDetailAndTheRoomWaitsForIt) {
    // The spanner has to be in the bag before the slide, or a blocked tap on ItemButton1 would
    // look the same as a tap on an empty slot.
    ASSERT_TRUE(gm->GetItem(Item::kSpanner, false));
    PressAndClose();
    // Frames since the slide started (its first frame is 0).
    const int64_t start = h.engine().clock().frame;
    // Steps to a frame counted from the start of the slide, whatever the taps between have used
    // up: until(24) steps 24 frames, until(60) then steps 36, and after the taps until(100) steps
    // what is left. The flag due at 2.2 s falls on frame 132, between the checks at 124 and 136.
    auto until = [&](int frame) {
        const int64_t left = start + frame - h.engine().clock().frame;
        ASSERT_GE(left, 0) << "the test itself ran past frame " << frame;
        h.Step(static_cast<int>(left));
    };
    EXPECT_EQ(Line(), kSlideLine);
    EXPECT_EQ(Played("slide_door"), 1);
    // The flag comes at the end of the slide and not at its start, so a slide that is broken off
    // can play again.
    EXPECT_FALSE(UserData::GetFlag("BookShelfMove"));
    until(24);  // 0.4 s: the shelf has not started yet
    EXPECT_FLOAT_EQ(ShelfX(), kShelfClosedX);
    until(60);  // 1.0 s: on its way; well past the taps' guard of a fresh view
    EXPECT_LT(ShelfX(), kShelfClosedX);
    EXPECT_GT(ShelfX(), kShelfMovedX);

    // Nothing of the room, the arrows, the bag or the hint button answers while it slides
    // (the bracket lies under the text box, which takes a tap there).
    for (const char* target : {"Note", "Ladder", "ButtonCollider", "Door", "DiplomaCollider"})
        TapRoom(target, 1);
    // Each of these would show if it worked: another room, a selected item, another scene. The
    // checks at frame 100 look for all three.
    TapUi("LeftButton");
    TapUi("ItemButton1");
    TapUi("HintButton");
    until(100);
    EXPECT_EQ(DetailName(), "");
    EXPECT_EQ(Count(Item::kLadder), 0);
    EXPECT_EQ(Line(), kSlideLine);
    EXPECT_EQ(UserData::nowRoomNumber, 10);
    EXPECT_EQ(UserData::selectedItem, Item::kNone);
    EXPECT_EQ(h.engine().sceneName(), "GameScene");

    until(124);  // 2.07 s: the shelf stands, the flag waits for 2.2 s
    EXPECT_FLOAT_EQ(ShelfX(), kShelfMovedX);
    EXPECT_FLOAT_EQ(InRoom("BookShelf")->transform().position.y, 0);
    EXPECT_FALSE(UserData::GetFlag("BookShelfMove"));
    EXPECT_TRUE(UserData::isAnimation);
    until(136);  // 2.27 s
    EXPECT_TRUE(UserData::GetFlag("BookShelfMove"));
    EXPECT_FALSE(UserData::isAnimation);
    EXPECT_EQ(Played("slide_door"), 1);

    // The room answers again.
    until(200);
    // The tap that was ignored during the slide now selects, which shows that it had been blocked
    // and had not missed.
    TapUi("ItemButton1");
    EXPECT_EQ(UserData::selectedItem, Item::kSpanner);
    TapUi("ItemButton2");  // an empty slot clears the selection
    TapUi("LeftButton");
    h.Step(50);
    EXPECT_EQ(UserData::nowRoomNumber, 9);
}

TEST_F(DirectorOfficeRight, SlideCutOffBeforeItsEndPlaysAgain) {
    enum class Cut { SceneChange, Restart };
    // Restart has to stay last. Its pass leaves gm pointing into the harness held by again, which
    // ends with the pass, so a pass after it would need gm set back to the manager of h.
    for (Cut cut : {Cut::SceneChange, Cut::Restart}) {
        SCOPED_TRACE(cut == Cut::SceneChange ? "scene change" : "restart");
        // The pass before ended with the shelf moved, so both flags go back to let PressAndClose
        // start a new slide.
        UserData::SetFlag("ButtonPush", false);
        UserData::SetFlag("BookShelfMove", false);
        PressAndClose();
        h.Step(90);  // 1.5 s into the slide
        std::unique_ptr<GameHarness> again;
        GameHarness* run = &h;
        if (cut == Cut::SceneChange) {
            gm->ChangeScene("HintScene");
            h.Step(40);
            ASSERT_EQ(h.engine().sceneName(), "HintScene");
            EXPECT_FALSE(UserData::isAnimation) << "the lock went with the room view";
            EXPECT_FALSE(UserData::GetFlag("BookShelfMove"));
            rt::Object* back = h.engine().world().find("HintManager/Canvas/BackButton");
            ASSERT_NE(back, nullptr);
            // The same harness goes on here, so the sound of the broken slide is dropped from its
            // list before the new one is counted.
            h.audio.clearStarts();
            h.Tap(*back);
            h.Step(40);
            ASSERT_EQ(h.engine().sceneName(), "GameScene");
            gm = GameManager::Find(&h.engine());
        } else {
            // A new process on the same save: only the store survives.
            again = std::make_unique<GameHarness>(h.saveDir());
            run = again.get();
            EXPECT_FALSE(UserData::isAnimation);
            run->Boot("GameScene");
            run->Step(40);
            gm = GameManager::Find(&run->engine());
            ASSERT_NE(gm, nullptr);
            EXPECT_FALSE(UserData::GetFlag("BookShelfMove"));
            // After a restart the test has to enter room 10 itself, whereas the back button of the
            // hint scene returns there.
            UserData::nowRoomNumber = 10;
            gm->ChangeRoom(10);
            run->Step(50);
        }
        ASSERT_EQ(UserData::nowRoomNumber, 10);
        EXPECT_TRUE(UserData::isAnimation) << "the slide plays again";
        EXPECT_EQ(Line(), kSlideLine);
        // Played reads the fixture's own h and would miss the second harness, so the count is made
        // on run.
        int sounds = 0;
        for (auto& s : run->audio.starts()) sounds += s.clip == "slide_door" ? 1 : 0;
        EXPECT_EQ(sounds, 1);
        run->Step(140);
        EXPECT_TRUE(UserData::GetFlag("BookShelfMove"));
        EXPECT_FALSE(UserData::isAnimation);
    }
}

TEST_F(DirectorOfficeRight, LaterVisitsShowTheShelfMovedAndTheDoorLeadsOn) {
    struct Case {
        bool moved;
        float shelfX;
        const char* cat;
    };
    const Case kCases[] = {
        {false, kShelfClosedX, "誰もいないにゃ…お昼休みかにゃ？夜だけど"},
        {true, kShelfMovedX, "本棚の奥に部屋があったにゃ"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.moved ? "moved" : "in place");
        UserData::SetFlag("UseItemSpanner", true);
        // Pushed but not yet moved is the state that starts a slide, so the two flags change
        // together here and the shelf is in place without one.
        UserData::SetFlag("ButtonPush", c.moved);
        UserData::SetFlag("BookShelfMove", c.moved);
        h.audio.clearStarts();
        Enter();
        EXPECT_FALSE(UserData::isAnimation);
        EXPECT_EQ(Line(), "") << "no slide line";
        EXPECT_EQ(Played("slide_door"), 0);
        EXPECT_FLOAT_EQ(ShelfX(), c.shelfX) << "placed at once";

        // The shelf covers the door in place and uncovers it once moved.
        rt::Object* shelf = InRoom("BookShelf");
        rt::Object* door = InRoom("Door");
        // Half widths turn positions into edges. Once moved, the shelf's right edge may not pass
        // the door's left edge; in place, the shelf has to cover the door out to both of its
        // edges.
        const float shelfHalf = shelf->getComponent<rt::SpriteRenderer>()->sprite->size.x / 2;
        const float doorHalf = door->getComponent<rt::SpriteRenderer>()->sprite->size.x / 2;
        const float doorX = door->transform().position.x;
        if (c.moved) {
            EXPECT_LE(ShelfX() + shelfHalf, doorX - doorHalf);
        } else {
            EXPECT_LE(ShelfX() - shelfHalf, doorX - doorHalf);
            EXPECT_GE(ShelfX() + shelfHalf, doorX + doorHalf);
        }

        TapRoom("WhiteCat", 10);
        EXPECT_EQ(Line(), c.cat);
        gm->HideTapText();
        h.Step(70);
        // The door is tapped in both cases. With the shelf in place the tap must not get through,
        // so the room stays 10 and no door sounds.
        TapRoom("Door", 50);
        EXPECT_EQ(UserData::nowRoomNumber, c.moved ? 11 : 10);
        EXPECT_EQ(Played("door_open"), c.moved ? 1 : 0);
    }
}

TEST_F(DirectorOfficeRight, NoteTurnsThroughItsPagesAndStartsClosed) {
    // What is shown after each tap: NoteClose, NoteOpen, Page1, Page2.
    const bool kStates[][4] = {
        {false, true, true, false},
        {false, true, false, true},
        {true, false, false, false},
        {false, true, true, false},
    };
    const char* const kNames[] = {"NoteClose", "NoteOpen", "Page1", "Page2"};
    Enter();
    TapRoom("Note", 50);
    ASSERT_EQ(DetailName(), "Detail_Note(Clone)");
    // The note has three positions, so the fourth tap gives the first row again, with Page1 open.
    // The first visit ends there, and the second shows that reopening starts from the closed note
    // all the same. One tap is then enough to see it turn.
    for (int visit = 0; visit < 2; ++visit) {
        h.Step(20);
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(Active(InDetail(kNames[n])), n == 0) << "opened: " << kNames[n];
        h.audio.clearStarts();
        const int taps = visit == 0 ? 4 : 1;
        for (int t = 0; t < taps; ++t) {
            TapDetail("ButtonRight", 3);  // quick taps: each one turns a page
            for (int n = 0; n < 4; ++n)
                EXPECT_EQ(Active(InDetail(kNames[n])), kStates[t][n])
                    << "tap " << t + 1 << ": " << kNames[n];
        }
        // The tap that closes the note sounds as well, so four taps give four sounds.
        EXPECT_EQ(Played("page"), taps);
        TapDetail("ButtonBatsu", 50);
        EXPECT_EQ(DetailName(), "");
        Open("Note");
    }
}

TEST_F(DirectorOfficeRight, BracketNeedsTheSpannerAndComesOff) {
    Enter();
    TapRoom("PlateCollider", 50);
    ASSERT_EQ(DetailName(), "Detail_Plate(Clone)");
    h.Step(20);
    // kNone has to come first: nothing in the loop clears the selection, and each Hold replaces
    // the one before.
    for (int item : {Item::kNone, Item::kLadder, Item::kHammer}) {
        SCOPED_TRACE(item);
        if (item) Hold(item);
        TapDetail("Plate1", 10);
        EXPECT_EQ(Line(), "ボルトで固定されているにゃ");
        EXPECT_FALSE(UserData::GetFlag("UseItemSpanner"));
        if (item) {
            EXPECT_EQ(Count(item), 1) << "a wrong item stays in the bag";
        }
        gm->HideTapText();
        h.Step(70);
    }
    EXPECT_FALSE(Active(InDetail("Plate2")));
    Hold(Item::kSpanner);
    h.audio.clearStarts();
    // The bracket goes in two steps, each with its own flag. The spanner swaps Plate1 for Plate2
    // and is used up; a later tap on Plate2 takes it off. The room shows the same steps once
    // closing the detail has rebuilt it.
    TapDetail("Plate1", 10);
    EXPECT_TRUE(UserData::GetFlag("UseItemSpanner"));
    EXPECT_EQ(Count(Item::kSpanner), 0);
    EXPECT_EQ(Played("driver"), 1);
    EXPECT_FALSE(Active(InDetail("Plate1")));
    EXPECT_TRUE(Active(InDetail("Plate2")));

    // Unbolted but still in place: so it shows in the room too.
    TapDetail("ButtonBatsu", 50);
    EXPECT_FALSE(Active(InRoom("Plate1")));
    EXPECT_TRUE(Active(InRoom("Plate2")));
    TapRoom("PlateCollider", 50);
    h.Step(20);
    TapDetail("Plate2", 10);
    EXPECT_TRUE(UserData::GetFlag("PlateRemove"));
    EXPECT_EQ(Line(), "金具を外したにゃ");
    EXPECT_FALSE(Active(InDetail("Plate2")));
    EXPECT_FALSE(Active(InDetail("Plate1")));
    TapDetail("ButtonBatsu", 50);
    EXPECT_FALSE(Active(InRoom("Plate1")));
    EXPECT_FALSE(Active(InRoom("Plate2")));
    EXPECT_TRUE(Active(InRoom("PlateCollider"))) << "the empty spot still opens its close-up";
}

TEST_F(DirectorOfficeRight, LadderIsTakenOnceAndStaysWhenTheBagIsFull) {
    Enter();
    for (int item : {1, 2, 3, 4, 5, 6}) ASSERT_TRUE(gm->GetItem(item, false));
    TapRoom("Ladder", 10);
    EXPECT_FALSE(UserData::GetFlag("GetItemLadder")) << "a full bag leaves it leaning";
    EXPECT_TRUE(Active(InRoom("Ladder")));
    gm->HidePopup();
    h.Step(70);
    // Slot, count and images change together: five items and one free slot. A count left at 6
    // would disagree with the slots.
    UserData::SetItemNumber(6, 0);
    UserData::SetInt("ItemCount", 5);
    gm->SetItemBagImage();
    TapRoom("Ladder", 10);
    EXPECT_TRUE(UserData::GetFlag("GetItemLadder"));
    EXPECT_EQ(Count(Item::kLadder), 1);
    EXPECT_EQ(Line(), "はしごを手に入れた");
    EXPECT_FALSE(Active(InRoom("Ladder")));
    gm->HidePopup();
    gm->HideTapText();
    Enter();
    EXPECT_FALSE(Active(InRoom("Ladder"))) << "gone on the next visit";
    EXPECT_EQ(Count(Item::kLadder), 1);
}

TEST_F(DirectorOfficeRight, PropsSayTheirLines) {
    Enter();
    TapRoom("DiplomaCollider", 10);
    EXPECT_EQ(Line(), "院長先生の賞状だにゃ。立派な額に入ってるにゃ");
    gm->HideTapText();
    Open("BookShelf");
    h.Step(20);
    TapDetail("GlobeCollider", 10);
    EXPECT_EQ(Line(), "地球儀だにゃ。くるくる回るにゃ");
}

// Every object of the room and its close-ups, in each state, with each item that matters selected
// and with none: no item is lost or doubled, and only the spanner on the bolted bracket is spent.
TEST_F(DirectorOfficeRight, EveryObjectEveryStateEveryItem) {
    // Four views, four sets of flags and four items give 64 rounds. nullptr stands for the room
    // itself, with no close-up opened.
    const char* const kViews[] = {nullptr, "BookShelf", "Note", "Plate"};
    const std::vector<std::vector<const char*>> kStates = {
        {},
        {"UseItemSpanner"},
        {"UseItemSpanner", "ButtonPush"},  // the slide plays on entering
        {"UseItemSpanner", "PlateRemove", "ButtonPush", "BookShelfMove", "GetItemLadder"},
    };
    const int kItems[] = {Item::kNone, Item::kSpanner, Item::kLadder, Item::kHammer};
    for (size_t s = 0; s < kStates.size(); ++s) {
        for (const char* detail : kViews) {
            for (int item : kItems) {
                const std::string where = std::string(detail ? detail : "room") + ", state " +
                                          std::to_string(s) + ", item " + std::to_string(item);
                SCOPED_TRACE(where);
                // Wipes the store so that no round depends on the one before. TutorialFinish goes
                // with it and has to be set again before the room is entered.
                h.engine().prefs().eraseAll();
                UserData::SetFlag("TutorialFinish", true);
                for (const char* f : kStates[s]) UserData::SetFlag(f, true);
                UserData::selectedItem = 0;
                gm->SetItemBagImage();
                if (item) Hold(item);
                Enter();
                h.Step(140);  // past a slide
                ASSERT_FALSE(UserData::isAnimation);
                if (detail) Open(detail);
                rt::Object* container = detail ? gm->detail : gm->room;
                // Names are kept instead of pointers, because a tap can rebuild the view and
                // destroy the objects found here.
                std::vector<std::string> names;
                std::function<void(rt::Object&)> walk = [&](rt::Object& o) {
                    if (rt::PointerSystem::hittable(o)) names.push_back(o.name());
                    for (auto& c : o.children()) walk(*c);
                };
                walk(*View(container));
                for (const std::string& name : names) {
                    // Looked up anew for each tap: the view may have been replaced, the object
                    // taken, or a close-up opened over it. What cannot be hit now is skipped and
                    // does not count as an error.
                    rt::Object* now = View(container);
                    rt::Object* target = now ? now->findDeep(name) : nullptr;
                    if (!target || !rt::PointerSystem::hittable(*target)) continue;
                    h.Tap(*target);
                    h.Step(25);
                    if (BlackOutController::isBlackOuting) h.Step(40);
                    gm->HidePopup();
                    gm->HideTapText();
                    h.Step(70);
                    // Closing the shelf's close-up after the press starts the slide.
                    for (int i = 0; i < 200 && UserData::isAnimation; ++i) h.Step();
                    // The loop before allows 200 frames, more than the 132 of a slide, so a lock
                    // still up here is stuck, and the message names the object tapped.
                    ASSERT_FALSE(UserData::isAnimation) << "after " << name;
                    ASSERT_EQ(UserData::GetInt("ItemCount"), Occupied()) << "after " << name;
                    for (int i : {Item::kSpanner, Item::kLadder, Item::kHammer})
                        ASSERT_LE(Count(i), 1) << "item " << i << " after " << name;
                }
                // Only in state 0 is the bracket still bolted; the other states set UseItemSpanner
                // beforehand. A round over the room may open the bracket's close-up, but taps only
                // names found in the room, so the spanner stays.
                const bool spent =
                    item == Item::kSpanner && detail && std::string(detail) == "Plate" && s == 0;
                if (item) {
                    EXPECT_EQ(Count(item), spent ? 0 : 1);
                }
                if (UserData::isDetail) {
                    gm->HideDetail();
                    h.Step(50);
                }
            }
        }
    }
}

}  // namespace
}  // namespace game::test
