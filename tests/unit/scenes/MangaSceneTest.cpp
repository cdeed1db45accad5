/*
 * Plays the story scene on the test harness by calling the click handlers of its controller and
 * stepping frames, then compares the page counter, the position of the picture strip, the visible
 * objects and the current scene. Stored values go in before the boot, because the choice between
 * the opening and the ending strip is made on entry. Frames have to be stepped between a tap and
 * its check, since slides, scene loads and pop-ups take time to finish. The controller pointer
 * belongs to the scene it was fetched from and is not used once that scene has gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Label.h"
#include "scenes/MangaSceneManager.h"
#include "scenes/SynopsisController.h"
#include "tests/unit/scenes/OuterSceneFixture.h"

namespace game {
namespace {

// The test compares page and returnShown only while the story is still open, so the rows that end
// in another scene carry 0 and false there without either being read.
struct PageCase {
    const char* name;
    bool cleared;
    const char* taps;  ///< N = Next, R = Return, each followed by the slide's time
    int page;
    bool returnShown;
    const char* scene;
};

class StoryPages : public testing::TestWithParam<PageCase> {};

TEST_P(StoryPages, TapsMoveOnePageAndLeaveFromTheLast) {
    const PageCase& c = GetParam();
    test::OuterScene s;
    if (c.cleared) s.Set("GameClear", 1);
    s.Boot("MangaScene");
    auto* m = s.Controller<MangaSceneManager>("MangaSceneManager");
    ASSERT_NE(m, nullptr);
    for (const char* t = c.taps; *t; ++t) {
        if (*t == 'N') m->OnClickButtonNext();
        if (*t == 'R') m->OnClickButtonReturn();
        s.h.Step(40);  // the slide (0.5 s) or the black-out and the load behind it
        // The controller was fetched from the story scene, so no further tap may go through the
        // pointer once another scene is current.
        if (s.Scene() != "MangaScene") break;
    }
    EXPECT_EQ(s.Scene(), c.scene);
    if (s.Scene() != "MangaScene") return;
    EXPECT_EQ(m->status, c.cleared ? "Ending" : "Opening");
    EXPECT_EQ(m->clickCount, c.page);
    ASSERT_NE(m->moveTF, nullptr);
    EXPECT_EQ(m->moveTF->name(), c.cleared ? "Ending" : "Opening");
    // Pages lie 1000 units apart and the strip moves left: page 3 puts it at -3000, page 7 at
    // -7000.
    EXPECT_FLOAT_EQ(m->moveTF->transform().position.x, -1000.f * static_cast<float>(c.page));
    EXPECT_EQ(s.Shown("MangaSceneManager/CanvasManga/ButtonReturn"), c.returnShown);
    // A tap sounds even when it moves nothing: "NRRR" expects four starts although only its first
    // two taps change the page.
    EXPECT_EQ(s.Starts("pyoko"), static_cast<int>(std::string(c.taps).size()));
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, StoryPages,
    testing::Values(
        PageCase{"OpeningEightNextsEnterTheGame", false, "NNNNNNNN", 0, false, "GameScene"},
        PageCase{"OpeningSevenNextsShowTheLastPage", false, "NNNNNNN", 7, true, "MangaScene"},
        PageCase{"EndingFourNextsEnterTheClear", true, "NNNN", 0, false, "ClearScene"},
        PageCase{"EndingThreeNextsShowTheLastPage", true, "NNN", 3, true, "MangaScene"},
        PageCase{"ReturnOnTheFirstPageChangesNothing", false, "R", 0, false, "MangaScene"},
        PageCase{"NextNextReturn", false, "NNR", 1, true, "MangaScene"},
        PageCase{"BackToTheFirstPageHidesReturn", false, "NNRR", 0, false, "MangaScene"},
        PageCase{"ReturnNeverGoesBeforeTheFirst", true, "NRRR", 0, false, "MangaScene"}),
    [](const auto& info) { return std::string(info.param.name); });

// The second and third taps come five frames apart, well short of the forty allowed for a whole
// slide. The counter goes 1, 2, 1, and the strip has to settle at -1000, the place of the last
// target, with no offset left over from the interrupted slides.
TEST(StoryPages, TapsDuringASlideRetargetTheStrip) {
    test::OuterScene s;
    s.Boot("MangaScene");
    auto* m = s.Controller<MangaSceneManager>("MangaSceneManager");
    m->OnClickButtonNext();
    s.h.Step(5);
    m->OnClickButtonNext();
    s.h.Step(5);
    m->OnClickButtonReturn();
    s.h.Step(40);
    EXPECT_EQ(m->clickCount, 1);
    EXPECT_FLOAT_EQ(m->moveTF->transform().position.x, -1000.f);
}

TEST(StoryPages, EnteringAgainStartsAtTheFirstPage) {
    test::OuterScene s;
    s.Boot("MangaScene");
    auto* m = s.Controller<MangaSceneManager>("MangaSceneManager");
    m->OnClickButtonNext();
    m->OnClickButtonNext();
    s.h.Step(40);
    s.h.engine().loadScene("MangaScene");
    s.h.Step(3);
    // The load replaced the scene, so the controller is looked up again; the earlier pointer
    // belongs to the run that had reached page 2.
    m = s.Controller<MangaSceneManager>("MangaSceneManager");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->clickCount, 0);
    EXPECT_FLOAT_EQ(m->moveTF->transform().position.x, 0.f);
}

TEST(StoryPages, AStoreErasedWhileTheStoryIsOpenKeepsTheStoryShown) {
    test::OuterScene s;
    s.Set("GameClear", 1);
    s.Boot("MangaScene");
    auto* m = s.Controller<MangaSceneManager>("MangaSceneManager");
    // The clear flag disappears after the ending was chosen. Four taps finish the ending's four
    // pages, whereas an opening chosen afresh would still be showing one of its eight.
    s.h.engine().prefs().eraseAll();
    for (int i = 0; i < 4; ++i) {
        m->OnClickButtonNext();
        s.h.Step(40);
    }
    EXPECT_EQ(s.Scene(), "ClearScene") << "the story chosen on entry runs to its end";
}

TEST(StoryPages, EveryPageHasItsPictureAndLineInBothLanguages) {
    for (const char* lang : {"Japanese", "English"}) {
        test::OuterScene s(lang);
        s.Boot("MangaScene");
        for (auto [strip, pages] : {std::pair{"Opening", 8}, {"Ending", 4}}) {
            for (int p = 1; p <= pages; ++p) {
                const std::string page = std::string("MangaSceneManager/CanvasManga/") + strip +
                                         "/Page" + std::to_string(p);
                // The lookup also has to find objects under an inactive strip, because the
                // ending's lines are expected here while only the opening is shown.
                rt::Object* line = s.h.engine().world().find(page + "/Line");
                ASSERT_NE(line, nullptr) << page;
                auto* label = line->getComponent<rt::Label>();
                // The ending strip is inactive in a new game: its lines are written on entry.
                if (std::string(strip) == "Opening") {
                    ASSERT_NE(label, nullptr);
                    EXPECT_FALSE(label->text.empty()) << page << " " << lang;
                }
                EXPECT_NE(s.h.engine().world().find(page + "/Picture"), nullptr) << page;
            }
        }
        // The loop proves that pages 1 to 8 exist; this check makes eight the upper bound as well.
        EXPECT_FALSE(s.h.engine().world().find("MangaSceneManager/CanvasManga/Opening/Page9"));
    }
}

TEST(Synopsis, TextFollowsTheLanguageAndATapCloses) {
    // German has no words of its own here and gets the English text, so it must contain "white
    // cat" and must not have the space before a line break. Japanese expects the reverse of both.
    for (const char* lang : {"Japanese", "German"}) {
        test::OuterScene s(lang);
        s.Boot("MangaScene");
        s.Controller<MangaSceneManager>("MangaSceneManager")->OpenPopupSynopsis();
        s.h.Step(2);
        const std::string root = "MangaSceneManager/Popup/Popup_Synopsis(Clone)";
        rt::Object* text = s.h.engine().world().find(root + "/Frame/Text");
        ASSERT_NE(text, nullptr);
        const std::string t = text->getComponent<rt::Label>()->text;
        const bool ja = std::string(lang) == "Japanese";
        // Two paragraphs; the Japanese one keeps a space before its first line break.
        EXPECT_NE(t.find("\n\n"), std::string::npos);
        EXPECT_EQ(t.find(" \n") != std::string::npos, ja);
        EXPECT_EQ(t.find("white cat") != std::string::npos, !ja);
        s.Controller<SynopsisController>(root)->Hide();
        s.h.Step(1);
        // A null lookup means that the pop-up has been removed, not merely made inactive.
        EXPECT_EQ(s.h.engine().world().find(root), nullptr);
        EXPECT_EQ(s.Scene(), "MangaScene");
    }
}

}  // namespace
}  // namespace game
