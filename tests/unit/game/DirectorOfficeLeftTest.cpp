// The director's office, left wall (room 8): its light box, outlet, coat, drawer and the bust,
// on the real templates.
#include <gtest/gtest.h>

#include <memory>

#include "game/Items.h"
#include "runtime/Engine.h"
#include "runtime/Label.h"
#include "runtime/PointerSystem.h"
#include "runtime/SpriteRenderer.h"
#include "tests/unit/game/GameSceneFixture.h"

namespace game::test {
namespace {

// One clip of the bust is 1.6 s; this many frames see it through from a fresh room view.
constexpr int kClipFrames = 130;

// The views of room 8 and what they are made to answer, over a harness of any lifetime.
struct Office {
    // Both members are references, and gm refers to the pointer itself, so an Office follows along
    // when a test points gm at another manager.
    GameHarness& h;
    GameManager*& gm;

    // Waits 30 frames for the room change plus kClipFrames for the bust, 160 in all, so that the
    // turn is over and the room answers taps. nowRoomNumber has to name the same room as the
    // ChangeRoom call.
    void Enter() {
        UserData::nowRoomNumber = 8;
        gm->ChangeRoom(8);
        h.Step(30 + kClipFrames);
    }
    void Open(const char* detail) {
        gm->ShowDetail(detail);
        h.Step(50);
    }
    // Closing a detail rebuilds the room and the bust turns once more, hence the same wait as in
    // Enter. Objects taken from InRoom before this call belong to the old view.
    void Close() {
        UserData::isDetail = true;
        gm->HideDetail();
        h.Step(30 + kClipFrames);
    }
    // A container can still hold the outgoing view beside the new one, so the first child not
    // waiting for destruction counts. The result is null when there is none.
    rt::Object* View(rt::Object* container) {
        for (auto& c : container->children()) {
            if (!c->destroyPending()) return c.get();
        }
        return nullptr;
    }
    rt::Object* InRoom(const std::string& n) {
        return View(gm->room) ? View(gm->room)->findDeep(n) : nullptr;
    }
    rt::Object* InDetail(const std::string& n) {
        return View(gm->detail) ? View(gm->detail)->findDeep(n) : nullptr;
    }
    // Null counts as inactive, so a name missing from the view reads the same as a hidden object.
    static bool Active(rt::Object* o) { return o && o->activeInHierarchy(); }
    std::string DetailName() { return View(gm->detail) ? View(gm->detail)->name() : ""; }
    /// What a finger at the centre of `o`'s hit area would reach.
    rt::Object* HitAtCentreOf(rt::Object* o) {
        // An object without a hit area gives null. Otherwise the whole world is searched, so the
        // answer is whatever lies uppermost at that point, be it another object or nothing.
        auto r = rt::PointerSystem::worldHitRect(*o);
        return r ? rt::PointerSystem::hitTest(r->center(), h.engine().world()) : nullptr;
    }
};

class DirectorOfficeLeft : public GameScene {
  protected:
    void SetUp() override { Start(); }
    Office o{h, gm};

    // A failed ASSERT leaves just this helper: nothing is tapped, but the test goes on. The
    // default 4 frames do for flags and lines; a tap that opens a view is given 50 or more.
    void TapRoom(const std::string& n, int wait = 4) {
        rt::Object* x = o.InRoom(n);
        ASSERT_TRUE(Office::Active(x)) << n;
        h.Tap(*x);
        h.Step(wait);
    }
    void TapDetail(const std::string& n, int wait = 4) {
        rt::Object* x = o.InDetail(n);
        ASSERT_TRUE(Office::Active(x)) << n;
        h.Tap(*x);
        h.Step(wait);
    }
    // Fetches the item only if the bag lacks it, so one left from an earlier step is not doubled.
    // The loop stops clicking once the item is selected, and an item already selected is not
    // clicked again.
    void Hold(int item) {
        if (!InBag(item)) {
            ASSERT_TRUE(gm->GetItem(item, false));
        }
        for (int s = 1; s <= 6; ++s) {
            if (UserData::GetItemNumber(s) == item && UserData::selectedItem != item)
                gm->OnClickItemBag(s);
        }
        ASSERT_EQ(UserData::selectedItem, item);
    }
    // Clears the selection, the line and the popup, so that the next check reads nothing left over
    // from this tap. The item itself stays in its slot.
    void Drop() {
        UserData::selectedItem = 0;
        gm->HideTapText();
        gm->HidePopup();
        h.Step(70);  // past the guard against repeated taps on one object
    }
    bool InBag(int item) {
        for (int s = 1; s <= 6; ++s) {
            if (UserData::GetItemNumber(s) == item) return true;
        }
        return false;
    }
    int Count(int item) {
        int n = 0;
        for (int s = 1; s <= 6; ++s) n += UserData::GetItemNumber(s) == item ? 1 : 0;
        return n;
    }
    std::string Line() { return Shown("TextArea") ? gm->normalTapTM->text : ""; }
    // Searches the starts since the last clearStarts; without clearing first, a sound from an
    // earlier tap would satisfy the check.
    bool Played(const std::string& clip) {
        for (auto& s : h.audio.starts()) {
            if (s.clip == clip) return true;
        }
        return false;
    }

    // The detail has to be open first, as PhotoCollider belongs to it. Closing it rebuilds the
    // room from the flags, so callers may count the room as rebuilt afterwards.
    void PlacePhoto() {
        o.Open("Roentgen");
        Hold(Item::kXray);
        TapDetail("PhotoCollider");
        EXPECT_FALSE(InBag(Item::kXray));
        Drop();
        o.Close();
    }
    void PlugCord() {
        Hold(Item::kCord);
        TapRoom("Outlet");
        EXPECT_FALSE(InBag(Item::kCord));
        Drop();
    }
    /// The room's light box and the detail's layers show exactly the state of the two flags.
    /// A room refreshed in place may have hidden the dark box already; a rebuilt one keeps it
    /// on under the lit film.
    void ExpectLightBox(bool photo, bool power, bool rebuilt) {
        // Roentgen1 goes with two states, neither flag or both. With both set after a refresh in
        // place it may be on or off, so it is not checked; with just one set it must be off either
        // way.
        if (rebuilt || photo != power) {
            EXPECT_EQ(Office::Active(o.InRoom("Roentgen1")), photo == power);
        }
        EXPECT_EQ(Office::Active(o.InRoom("Roentgen2")), photo && !power);
        EXPECT_EQ(Office::Active(o.InRoom("Roentgen3")), photo && power);
        EXPECT_EQ(Office::Active(o.InRoom("Roentgen4")), power && !photo);
        EXPECT_EQ(Office::Active(o.InRoom("Code")), power);
        o.Open("Roentgen");
        EXPECT_EQ(Office::Active(o.InDetail("Base1")), !power);
        EXPECT_EQ(Office::Active(o.InDetail("Base2")), power);
        EXPECT_EQ(Office::Active(o.InDetail("Photo2")), photo);
        EXPECT_EQ(Office::Active(o.InDetail("PhotoShine2")), photo);
        EXPECT_EQ(Office::Active(o.InDetail("PhotoCollider")), !photo);
        o.Close();
    }
};

TEST_F(DirectorOfficeLeft, LightBoxShowsItsStateForEveryOrderOfFilmAndPower) {
    struct Order {
        const char* name;
        bool photoFirst;
        int steps;  // 0, 1 or 2 of {first, second}
    };
    const Order kOrders[] = {{"nothing yet", true, 0},
                             {"film only", true, 1},
                             {"power only", false, 1},
                             {"film then power", true, 2},
                             {"power then film", false, 2}};
    for (const Order& ord : kOrders) {
        SCOPED_TRACE(ord.name);
        // The five cases share one running game, so the flags of the case before are cleared
        // before Enter builds the room. The bag needs no clearing, as both items are used up when
        // placed.
        UserData::SetFlag("UseItemPhoto", false);
        UserData::SetFlag("UseItemCode", false);
        o.Enter();
        bool photo = false, power = false;
        for (int s = 0; s < ord.steps; ++s) {
            // The film goes in through the detail (the room is rebuilt on closing it); the cord
            // goes in on the room itself, which refreshes in place.
            const bool film = (s == 0) == ord.photoFirst;
            if (film) {
                PlacePhoto();
                photo = true;
            } else {
                PlugCord();
                power = true;
            }
            ExpectLightBox(photo, power, film);
        }
        // For "nothing yet" this is the sole check. For the others it runs on the room that
        // ExpectLightBox rebuilt by closing its detail, so Roentgen1 is now checked with both
        // flags set too.
        ExpectLightBox(photo, power, true);
        EXPECT_EQ(UserData::GetFlag("UseItemPhoto"), photo);
        EXPECT_EQ(UserData::GetFlag("UseItemCode"), power);
    }
}

TEST_F(DirectorOfficeLeft, LitFilmCoversTheDarkBoxAndTheDarkGlassCoversTheFilm) {
    // Both flags are set before Enter so that the room is built lit, with the dark box still on
    // beneath. A room refreshed in place might have hidden it.
    UserData::SetFlag("UseItemPhoto", true);
    UserData::SetFlag("UseItemCode", true);
    o.Enter();
    rt::Object* dark = o.InRoom("Roentgen1");
    rt::Object* lit = o.InRoom("Roentgen3");
    ASSERT_TRUE(Office::Active(dark) && Office::Active(lit));
    EXPECT_GT(lit->siblingIndex(), dark->siblingIndex()) << "drawn over it";
    EXPECT_EQ(lit->transform().position.x, dark->transform().position.x);
    EXPECT_EQ(lit->transform().position.y, dark->transform().position.y);
    auto* d = dark->getComponent<rt::SpriteRenderer>();
    auto* l = lit->getComponent<rt::SpriteRenderer>();
    ASSERT_TRUE(d && l && d->sprite && l->sprite);
    EXPECT_GE(l->sprite->size.x, d->sprite->size.x);
    EXPECT_GE(l->sprite->size.y, d->sprite->size.y);
    // Without power the film lies under the dark glass; its backplate lies under the film.
    UserData::SetFlag("UseItemCode", false);
    o.Open("Roentgen");
    rt::Object* film = o.InDetail("Photo2");
    rt::Object* glass = o.InDetail("Base1");
    ASSERT_TRUE(Office::Active(film) && Office::Active(glass));
    // Base2 is off without power but keeps its place among the siblings, so the order from back to
    // front is Base2, Photo2, Base1.
    EXPECT_LT(o.InDetail("Base2")->siblingIndex(), film->siblingIndex());
    EXPECT_LT(film->siblingIndex(), glass->siblingIndex());
}

TEST(DirectorOfficeLeftRestart, LightBoxStatesComeBackAfterARestart) {
    const std::pair<bool, bool> kStates[] = {
        {false, false}, {true, false}, {false, true}, {true, true}};
    for (auto [photo, power] : kStates) {
        SCOPED_TRACE(std::string(photo ? "film" : "no film") + (power ? ", power" : ", no power"));
        TempDir dir;
        {
            // The first run ends with this block, so its harness is gone before the second opens
            // the same directory. The directory is declared outside the block to outlive it, and
            // anew for each case, so no case sees the save of another.
            GameHarness h(dir.path());
            UserData::SetFlag("TutorialFinish", true);
            h.Boot("GameScene");
            h.Step(40);
            GameManager* gm = GameManager::Find(&h.engine());
            ASSERT_NE(gm, nullptr);
            Office o{h, gm};
            o.Enter();
            if (photo) {
                o.Open("Roentgen");
                gm->GetItem(Item::kXray, false);
                // Slot 1 serves both branches: the bag starts empty, and with film and power the
                // film is used up before the cord is fetched. The asserts after the branches catch
                // a placement that failed.
                gm->OnClickItemBag(1);
                h.Tap(*o.InDetail("PhotoCollider"));
                h.Step(5);
                o.Close();
            }
            if (power) {
                gm->GetItem(Item::kCord, false);
                gm->OnClickItemBag(1);
                h.Tap(*o.InRoom("Outlet"));
                h.Step(5);
            }
            ASSERT_EQ(UserData::GetFlag("UseItemPhoto"), photo);
            ASSERT_EQ(UserData::GetFlag("UseItemCode"), power);
        }
        // This run sets no flag and fetches no item, so the state it shows has to come from the
        // save.
        GameHarness h(dir.path());
        h.Boot("GameScene");
        h.Step(40);
        GameManager* gm = GameManager::Find(&h.engine());
        ASSERT_NE(gm, nullptr);
        Office o{h, gm};
        o.Enter();
        EXPECT_EQ(Office::Active(o.InRoom("Roentgen1")), photo == power);
        EXPECT_EQ(Office::Active(o.InRoom("Roentgen2")), photo && !power);
        EXPECT_EQ(Office::Active(o.InRoom("Roentgen3")), photo && power);
        EXPECT_EQ(Office::Active(o.InRoom("Roentgen4")), power && !photo);
        EXPECT_EQ(Office::Active(o.InRoom("Code")), power);
        o.Open("Roentgen");
        EXPECT_EQ(Office::Active(o.InDetail("Base1")), !power);
        EXPECT_EQ(Office::Active(o.InDetail("Base2")), power);
        EXPECT_EQ(Office::Active(o.InDetail("Photo2")), photo);
        EXPECT_EQ(Office::Active(o.InDetail("PhotoCollider")), !photo);
    }
}

TEST_F(DirectorOfficeLeft, OutletTakesOnlyTheCord) {
    o.Enter();
    // kNone means an empty hand and skips the Hold and the bag check. The two wrong items stay in
    // the bag, which still leaves room for the cord.
    for (int item : {Item::kNone, Item::kXray, Item::kThreadScissors}) {
        SCOPED_TRACE(item);
        if (item) Hold(item);
        TapRoom("Outlet");
        EXPECT_EQ(Line(), "") << "the outlet says nothing";
        EXPECT_FALSE(UserData::GetFlag("UseItemCode"));
        if (item) {
            EXPECT_TRUE(InBag(item)) << "the wrong item stays in the bag";
        }
        Drop();
    }
    h.audio.clearStarts();
    Hold(Item::kCord);
    TapRoom("Outlet");
    EXPECT_TRUE(UserData::GetFlag("UseItemCode"));
    EXPECT_EQ(Line(), "コードをつないだにゃ");
    EXPECT_TRUE(Played("switch"));
    EXPECT_FALSE(InBag(Item::kCord));
    EXPECT_EQ(UserData::selectedItem, 0);
    EXPECT_TRUE(Office::Active(o.InRoom("Code")));
    // The cord refreshes the room in place, so with power alone the dark box has to go at once,
    // without waiting for a rebuild.
    EXPECT_TRUE(Office::Active(o.InRoom("Roentgen4")));
    EXPECT_FALSE(Office::Active(o.InRoom("Roentgen1")));
}

TEST_F(DirectorOfficeLeft, DarkGlassTellsAboutThePowerAndTheEmptyClipsTakeOnlyTheFilm) {
    o.Enter();
    o.Open("Roentgen");
    rt::Object* glass = o.InDetail("Base1");
    EXPECT_EQ(o.HitAtCentreOf(glass), glass) << "the middle of the glass answers for the glass";
    TapDetail("Base1");
    EXPECT_EQ(Line(), "ライトボックスだにゃ。電気が来ていない");
    Drop();
    // The cord is tried here as a wrong item and stays in the bag. PlugCord further down uses that
    // same one, since Hold does not fetch it twice.
    for (int item : {Item::kNone, Item::kCord, Item::kCutter}) {
        SCOPED_TRACE(item);
        if (item) Hold(item);
        TapDetail("PhotoCollider");
        EXPECT_EQ(Line(), "");
        EXPECT_FALSE(UserData::GetFlag("UseItemPhoto"));
        EXPECT_TRUE(Office::Active(o.InDetail("PhotoCollider")));
        if (item) {
            EXPECT_TRUE(InBag(item));
        }
        Drop();
    }
    Hold(Item::kXray);
    TapDetail("PhotoCollider");
    EXPECT_TRUE(UserData::GetFlag("UseItemPhoto"));
    EXPECT_FALSE(InBag(Item::kXray));
    EXPECT_FALSE(Office::Active(o.InDetail("PhotoCollider")));
    Drop();
    // With the film in, the whole dark glass still says that the power is missing.
    TapDetail("Base1");
    EXPECT_EQ(Line(), "ライトボックスだにゃ。電気が来ていない");
    Drop();
    o.Close();
    PlugCord();
    o.Open("Roentgen");
    EXPECT_FALSE(Office::Active(o.InDetail("Base1")));
    // With Base1 off, neither the film nor the lit base may take its place as a tap target. A
    // backdrop is accepted, and so is no hit at all.
    rt::Object* hit = o.HitAtCentreOf(o.InDetail("Photo2"));
    EXPECT_TRUE(!hit || hit->name() == "Backdrop")
        << "the lit box answers no tap, found " << (hit ? hit->name() : "");
}

TEST_F(DirectorOfficeLeft, CoatThreadAnswersEachItem) {
    struct Case {
        int item;
        const char* line;
        bool cuts;
    };
    // The thread scissors have to come last: they remove Yarn, and TapDetail refuses an object
    // that is not active. The three wrong items stay, so four slots of six are filled at most.
    const Case kCases[] = {
        {Item::kNone, "ポケットが糸で縫い付けられているにゃ", false},
        {Item::kScissors, "ポケットが糸で縫い付けられているにゃ", false},
        {Item::kXray, "ポケットが糸で縫い付けられているにゃ", false},
        {Item::kCutter, "カッターだと白衣ごと切れちゃいそうにゃ", false},
        {Item::kThreadScissors, "糸を切ったにゃ", true},
    };
    o.Enter();
    TapRoom("WhiteCoat", 50);
    EXPECT_EQ(o.DetailName(), "Detail_ClothesRack(Clone)");
    EXPECT_TRUE(Office::Active(o.InDetail("Yarn")));
    // The second detail takes the place of the first instead of lying over it, so one tap on
    // ButtonBatsu later leads to the room and not back to the rack.
    TapDetail("WhiteCoatCollider", 50);
    EXPECT_EQ(o.DetailName(), "Detail_WhiteCoat(Clone)") << "replaces the rack";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.item);
        if (c.item) Hold(c.item);
        TapDetail("Yarn");
        EXPECT_EQ(Line(), c.line);
        EXPECT_EQ(UserData::GetFlag("UseItemScissors2"), c.cuts);
        if (c.item) {
            EXPECT_EQ(InBag(c.item), !c.cuts) << "only the thread scissors are used up";
        }
        Drop();
    }
    EXPECT_FALSE(Office::Active(o.InDetail("Yarn")));
    EXPECT_TRUE(Office::Active(o.InDetail("PocketCollider")));
    TapDetail("ButtonBatsu", 30 + kClipFrames);
    EXPECT_EQ(o.DetailName(), "") << "straight back to the room";
    o.Open("ClothesRack");
    EXPECT_FALSE(Office::Active(o.InDetail("Yarn"))) << "the cut thread is gone on the rack too";
}

TEST_F(DirectorOfficeLeft, PocketGivesTheGreenButtonOnce) {
    UserData::SetFlag("UseItemScissors2", true);
    o.Enter();
    // A full bag keeps the button in the pocket, with nothing recorded.
    for (int item = Item::kKey; item < Item::kKey + 6; ++item) gm->GetItem(item, false);
    o.Open("WhiteCoat");
    TapDetail("PocketCollider");
    EXPECT_FALSE(UserData::GetFlag("GetItemButtonGreen"));
    EXPECT_FALSE(InBag(Item::kGreenButton));
    Drop();
    // Slots, ItemCount and images have to agree. Emptying the slots alone would leave the count of
    // the full bag behind.
    for (int s = 1; s <= 6; ++s) UserData::SetItemNumber(s, 0);
    UserData::SetInt("ItemCount", 0);
    gm->SetItemBagImage();
    EXPECT_TRUE(Office::Active(o.InDetail("ButtonGreen")));
    TapDetail("PocketCollider");
    EXPECT_TRUE(UserData::GetFlag("GetItemButtonGreen"));
    EXPECT_EQ(Count(Item::kGreenButton), 1);
    EXPECT_FALSE(Office::Active(o.InDetail("ButtonGreen")));
    Drop();
    // The first lap taps the pocket in the view the button was taken from, the second in a view
    // built anew, so both the live change and the stored flag are checked.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        TapDetail("PocketCollider");
        EXPECT_EQ(Line(), "ポケットはもう空っぽにゃ");
        EXPECT_EQ(Count(Item::kGreenButton), 1);
        Drop();
        o.Close();
        o.Open("WhiteCoat");
    }
}

TEST_F(DirectorOfficeLeft, PapersSlideAsideAndLieBackOnReopening) {
    o.Enter();
    TapRoom("DeskSlide", 50);
    ASSERT_EQ(o.DetailName(), "Detail_DeskSlide(Clone)");
    rt::Object* knife = o.InDetail("Knife");
    const std::string hidden = o.HitAtCentreOf(knife)->name();
    EXPECT_EQ(hidden.rfind("Paper", 0), 0u) << "the papers lie over the cutter, found " << hidden;
    struct Slide {
        const char* paper;
        float x, y;
    };
    // From the top of the pile down: each tap reaches the paper lying uppermost there.
    const Slide kSlides[] = {{"Paper3", 0, 100}, {"Paper2", -100, 0}, {"Paper1", 100, 0}};
    // Each position is noted before its paper is tapped, for the comparison after reopening.
    std::vector<std::pair<float, float>> authored;
    h.audio.clearStarts();
    for (const Slide& s : kSlides) {
        SCOPED_TRACE(s.paper);
        rt::Object* p = o.InDetail(s.paper);
        authored.emplace_back(p->transform().position.x, p->transform().position.y);
        // After 12 frames, or 0.2 s, the paper must not have arrived; 30 more, 0.7 s in all, must
        // bring it there exactly.
        TapDetail(s.paper, 12);
        EXPECT_FALSE(p->transform().position.x == s.x && p->transform().position.y == s.y)
            << "on its way, not there at once";
        h.Step(30);
        EXPECT_FLOAT_EQ(p->transform().position.x, s.x);
        EXPECT_FLOAT_EQ(p->transform().position.y, s.y);
        EXPECT_FALSE(UserData::GetFlag(s.paper)) << "no flag keeps a paper";
    }
    EXPECT_FALSE(Played("paper")) << "the papers slide silently";
    EXPECT_EQ(o.HitAtCentreOf(knife), knife) << "all three aside uncover the cutter";
    h.Step(70);
    // The 70 frames before let the guard against repeated taps run out. The target is a fixed
    // place, not a further step, so x stays 100.
    TapDetail("Paper1", 40);
    EXPECT_FLOAT_EQ(o.InDetail("Paper1")->transform().position.x, 100)
        << "a second tap: no further";
    o.Close();
    o.Open("DeskSlide");
    for (size_t i = 0; i < 3; ++i) {
        rt::Object* p = o.InDetail(kSlides[i].paper);
        EXPECT_FLOAT_EQ(p->transform().position.x, authored[i].first) << kSlides[i].paper;
        EXPECT_FLOAT_EQ(p->transform().position.y, authored[i].second) << kSlides[i].paper;
    }
    // The papers lie back over the cutter, so they have to go aside again, the top one first,
    // before it can be tapped.
    for (const Slide& s : kSlides) TapDetail(s.paper, 35);
    h.Step(40);
    TapDetail("Knife");
    EXPECT_TRUE(UserData::GetFlag("GetItemKnife"));
    EXPECT_EQ(Count(Item::kCutter), 1);
    EXPECT_FALSE(Office::Active(o.InDetail("Knife")));
    Drop();
    o.Close();
    o.Open("DeskSlide");
    EXPECT_FALSE(Office::Active(o.InDetail("Knife"))) << "taken once";
    EXPECT_TRUE(Office::Active(o.InDetail("Paper1")));
}

TEST_F(DirectorOfficeLeft, BustLeavesTheRoomsArrowsAsTheyWere) {
    // Enter would wait until the turn is over. After 40 frames the 1.6 s clip is still running,
    // which is when the arrows have to be hidden.
    UserData::nowRoomNumber = 8;
    gm->ChangeRoom(8);
    h.Step(40);
    EXPECT_TRUE(UserData::isAnimation) << "the head turns";
    EXPECT_FALSE(Shown("RightButton"));
    EXPECT_FALSE(Shown("LeftButton"));
    h.Step(kClipFrames);
    EXPECT_FALSE(UserData::isAnimation);
    EXPECT_TRUE(UserData::GetFlag("StatueHeadMove"));
    EXPECT_TRUE(Shown("RightButton"));
    EXPECT_FALSE(Shown("LeftButton"));
    EXPECT_FALSE(Shown("DownButton"));
    // Each showing turns it again; a detail opened over it keeps only the Down button.
    o.Open("DeskSlide");
    o.Close();
    EXPECT_FALSE(UserData::isAnimation);
    EXPECT_TRUE(Shown("RightButton"));
    // No detail is open here; the call serves to rebuild the room and start the clip again. The
    // wait is 40 frames, not the 160 of Close, to stay inside the clip.
    UserData::isDetail = true;
    gm->HideDetail();
    h.Step(40);
    EXPECT_TRUE(UserData::isAnimation) << "played again on the rebuilt room";
    // The detail opens while the head still turns, so the clip ends beneath it. That end must not
    // bring the right arrow back before the detail is closed.
    gm->ShowDetail("Roentgen");
    h.Step(kClipFrames);
    EXPECT_FALSE(UserData::isAnimation);
    EXPECT_TRUE(Shown("DownButton"));
    EXPECT_FALSE(Shown("RightButton"));
    o.Close();
    EXPECT_TRUE(Shown("RightButton"));
    EXPECT_FALSE(Shown("LeftButton"));
    // The right arrow leads on to room 9.
    TapUi("RightButton");
    h.Step(40);
    EXPECT_EQ(UserData::nowRoomNumber, 9);
}

}  // namespace
}  // namespace game::test
