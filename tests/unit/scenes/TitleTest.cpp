/*
 * Exercises the title screen by filling the preference store, booting the scene, calling a button
 * handler and stepping frames, then comparing the scene, pop-up, link, advertisement or stored
 * value that results. The store is filled before the boot because activation itself reads and
 * changes it, for instance by raising the visit count. Pop-ups are reached by their path under the
 * title's object once a few frames have passed, and their own controllers are then driven in the
 * same way. Most behaviour is laid out in tables whose rows give the starting store and the
 * expected outcome.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/Sound.h"
#include "runtime/Label.h"
#include "scenes/ContinueController.h"
#include "scenes/ReviewController.h"
#include "scenes/TitleManager.h"
#include "tests/unit/scenes/OuterSceneFixture.h"

namespace game {
namespace {

// One starting store with the outcome of each of the two buttons. Item1 and UseItemBar are there
// to show that other saved values do not decide the outcome; GameStart does.
struct StoreCase {
    const char* name;
    std::map<std::string, int> store;
    const char* afterStart;  ///< a scene, or "confirm" for the start-over pop-up
    const char* afterContinue;
};

class TitleStore : public testing::TestWithParam<StoreCase> {};

TEST_P(TitleStore, StartAndContinueFollowTheSave) {
    // Each row runs twice on a fresh scene, since one press may leave the title and the other
    // button could then no longer be tried from the same state.
    for (const bool start : {true, false}) {
        test::OuterScene s;
        for (auto& [k, v] : GetParam().store) s.Set(k, v);
        s.Boot("TitleScene");
        auto* title = s.Controller<TitleManager>("TitleManager");
        ASSERT_NE(title, nullptr);
        if (start)
            title->OnClickStart();
        else
            title->OnClickContinue();
        s.Settle();
        const std::string expected = start ? GetParam().afterStart : GetParam().afterContinue;
        // "confirm" is not a scene name: the title has to stay current with the start-over pop-up
        // above it.
        if (expected == "confirm") {
            EXPECT_EQ(s.Scene(), "TitleScene");
            EXPECT_TRUE(s.Shown("TitleManager/Popup/Popup_Continue(Clone)"));
        } else {
            EXPECT_EQ(s.Scene(), expected) << (start ? "Start" : "Continue");
        }
        // One press gives one sound, whether it changes the scene or opens the pop-up.
        EXPECT_EQ(s.Starts("pyoko"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfStore, TitleStore,
    testing::Values(
        StoreCase{"Fresh", {}, "MangaScene", "MangaScene"},
        StoreCase{"Started", {{"GameStart", 1}, {"Item1", 3}}, "confirm", "GameScene"},
        StoreCase{"Cleared", {{"GameStart", 1}, {"GameClear", 1}}, "confirm", "GameScene"},
        StoreCase{"ClearedWithoutStart", {{"GameClear", 1}}, "MangaScene", "MangaScene"},
        // Only 1 is a set flag: a damaged value reads as a game never started.
        StoreCase{"DamagedStartFlag", {{"GameStart", 7}}, "MangaScene", "MangaScene"},
        StoreCase{
            "StartFlagCleared", {{"GameStart", 0}, {"UseItemBar", 1}}, "MangaScene", "MangaScene"}),
    [](const auto& info) { return std::string(info.param.name); });

// The boot alone has to do all of this, as no button is pressed: the count goes from 4 to 5, both
// flags fall to 0, and of the three banners checked only "company" is showing.
TEST(Title, ActivationCountsTheVisitAndClearsTheReturnFlags) {
    test::OuterScene s;
    s.Set("PlayCount", 4);
    s.Set("IsHint", 1);
    s.Set("StartGameOverAnimation", 1);
    s.Boot("TitleScene");
    EXPECT_EQ(s.Get("PlayCount"), 5);
    EXPECT_EQ(s.Get("IsHint"), 0);
    EXPECT_EQ(s.Get("StartGameOverAnimation"), 0);
    EXPECT_TRUE(s.h.ads.bannerShown("company"));
    EXPECT_FALSE(s.h.ads.bannerShown("bottom"));
    EXPECT_FALSE(s.h.ads.bannerShown("top"));
}

// The visit being tested is storedPlays + 1, because the boot counts it first: a stored 2 is the
// third visit. The rows expect visits 3 and 6 to ask for a review in place of the advertisement,
// and visits 3 and 9 to show neither once neverAsk is set.
struct LogoCase {
    const char* name;
    int storedPlays;  ///< before this visit
    bool neverAsk;
    int ads;
    bool review;
};

class TitleLogo : public testing::TestWithParam<LogoCase> {};

TEST_P(TitleLogo, LandingShowsTheAdOrAsksForAReview) {
    test::OuterScene s;
    s.Set("PlayCount", GetParam().storedPlays);
    if (GetParam().neverAsk) s.Set("GetNoReviewPopup", 1);
    s.Boot("TitleScene");
    // The landing's advertisement is the maker's own full-screen card.
    EXPECT_TRUE(s.h.ads.shownSpots.empty()) << "nothing before the logo has landed";
    // The logo needs time to land, and only then is the advertisement or the review pop-up due.
    // The check above, made just after the boot, shows that neither the layout nor the activation
    // triggers the advertisement.
    s.h.Step(120);
    EXPECT_EQ(static_cast<int>(s.h.ads.shownSpots.size()), GetParam().ads);
    EXPECT_EQ(s.Shown("TitleManager/Popup/Popup_Review(Clone)"), GetParam().review);
}

INSTANTIATE_TEST_SUITE_P(
    PlayCounts, TitleLogo,
    testing::Values(LogoCase{"FirstVisitShowsTheAd", 0, false, 1, false},
                    LogoCase{"SecondVisitShowsTheAd", 1, false, 1, false},
                    LogoCase{"ThirdVisitAsksForAReview", 2, false, 0, true},
                    LogoCase{"ThirdVisitAfterNeverAskShowsNothing", 2, true, 0, false},
                    LogoCase{"FourthVisitShowsTheAd", 3, false, 1, false},
                    LogoCase{"SixthVisitAsksForAReview", 5, false, 0, true},
                    LogoCase{"NinthVisitAfterNeverAskShowsNothing", 8, true, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Title, StartPressedDuringTheLogoOpensNothingOverTheStory) {
    test::OuterScene s;
    // A stored 2 makes this the third visit, the kind that asks for a review on landing. Start is
    // pressed before that, so the landing must neither open the pop-up nor show an advertisement
    // after the story has taken over.
    s.Set("PlayCount", 2);
    s.Boot("TitleScene");
    s.Controller<TitleManager>("TitleManager")->OnClickStart();
    s.h.Step(120);
    EXPECT_EQ(s.Scene(), "MangaScene");
    EXPECT_TRUE(s.h.ads.shownSpots.empty());
    // The search goes by bare name rather than by path, so a pop-up attached anywhere in the new
    // scene would be found too.
    EXPECT_EQ(s.h.engine().world().findDeep("Popup_Review(Clone)"), nullptr);
}

TEST(Title, StartOverYesErasesTheWholeStoreAndOpensTheStory) {
    test::OuterScene s;
    for (auto [k, v] : std::map<std::string, int>{{"GameStart", 1},
                                                  {"PlayCount", 7},
                                                  {"GetNoReviewPopup", 1},
                                                  {"Item2", 9},
                                                  {"showHintCount", 2}})
        s.Set(k, v);
    s.Boot("TitleScene");
    auto* title = s.Controller<TitleManager>("TitleManager");
    // This changes the sound setting during the run, which lets the end of the test tell the
    // erased store from the value still held in memory.
    title->SoundSwitchChange();  // sound off, stored
    ASSERT_EQ(s.Get("Sound_enable"), 0);
    title->OnClickStart();
    // The pop-up has to exist before its controller can be fetched, so frames are stepped between
    // the press and the lookup.
    s.h.Step(2);
    auto* confirm = s.Controller<ContinueController>("TitleManager/Popup/Popup_Continue(Clone)");
    ASSERT_NE(confirm, nullptr);
    confirm->OnClickButtonYes();
    s.Settle();
    EXPECT_EQ(s.Scene(), "MangaScene");
    // The check comes after the story has loaded, so it also shows that entering the story writes
    // no key back into the erased store.
    EXPECT_TRUE(s.h.engine().prefs().values().empty()) << "every key is gone";
    EXPECT_FALSE(Sound::isEnable()) << "this run keeps its sound setting in memory";
}

TEST(Title, StartOverNoKeepsEverything) {
    test::OuterScene s;
    s.Set("GameStart", 1);
    s.Set("Item1", 4);
    s.Boot("TitleScene");
    s.Controller<TitleManager>("TitleManager")->OnClickStart();
    s.h.Step(2);
    // Answering No must only close the pop-up. The full settling time follows, so that a scene
    // change started by mistake would have time to show.
    s.Controller<ContinueController>("TitleManager/Popup/Popup_Continue(Clone)")->OnClickButtonNo();
    s.Settle();
    EXPECT_EQ(s.Scene(), "TitleScene");
    EXPECT_FALSE(s.Shown("TitleManager/Popup/Popup_Continue(Clone)"));
    EXPECT_EQ(s.Get("GameStart"), 1);
    EXPECT_EQ(s.Get("Item1"), 4);
}

TEST(Title, SoundSwitchImageFollowsEveryPress) {
    test::OuterScene s;
    s.Boot("TitleScene");
    auto* title = s.Controller<TitleManager>("TitleManager");
    // The starting state is read rather than assumed. Three presses visit it, its opposite and
    // then it again, so both images are seen shown and hidden, and each press must flip the
    // setting.
    for (int press = 0; press < 3; ++press) {
        const bool on = Sound::isEnable();
        EXPECT_EQ(s.Shown("TitleManager/SoundSwitch/SoundON"), on);
        EXPECT_EQ(s.Shown("TitleManager/SoundSwitch/SoundOFF"), !on);
        title->SoundSwitchChange();
        EXPECT_NE(Sound::isEnable(), on);
    }
}

TEST(Title, LinksOpenTheirSettingsAndCountTheOtherAppsTap) {
    test::OuterScene s;
    s.Boot("TitleScene");
    auto* title = s.Controller<TitleManager>("TitleManager");
    // Each handler overwrites lastUrl, so the link is compared after every press before the next
    // one replaces it. Only a telling part of the address is searched for, which leaves the rest
    // free to change in the settings.
    title->OnClickOtherApp();
    EXPECT_NE(s.h.platform.lastUrl.find("developer"), std::string::npos);
    // Calling back() on an empty list is undefined, so the test stops here if no event was
    // recorded.
    ASSERT_FALSE(s.h.analytics.events.empty());
    EXPECT_EQ(s.h.analytics.events.back().name, "OnClickOtherApp");
    title->OnClickBanner();
    EXPECT_NE(s.h.platform.lastUrl.find("nightschool"), std::string::npos);
    title->OnClickPrivacyPolicy();
    EXPECT_NE(s.h.platform.lastUrl.find("privacy"), std::string::npos);
    EXPECT_EQ(s.Starts("pyoko"), 3);
}

// One row for each way out of the review pop-up. Only "Review" may open a link and only "NotShow"
// may store the flag; "Later" leaves both untouched.
struct ReviewCase {
    const char* control;
    bool opensStore;
    int neverAsk;
};

class ReviewPopup : public testing::TestWithParam<ReviewCase> {};

TEST_P(ReviewPopup, ControlsCloseAndRecordOnlyNeverShow) {
    test::OuterScene s;
    s.Boot("TitleScene");
    // The pop-up is opened directly, so the visit count plays no part: on this empty store the
    // visit is the first, which would not ask for a review.
    s.Controller<TitleManager>("TitleManager")->OpenPopupReview();
    s.h.Step(2);
    auto* review = s.Controller<ReviewController>("TitleManager/Popup/Popup_Review(Clone)");
    ASSERT_NE(review, nullptr);
    const std::string c = GetParam().control;
    if (c == "Review") review->OnClickButtonReview();
    if (c == "NotShow") review->OnClickButtonNotShow();
    if (c == "Later") review->Hide();
    s.h.Step(1);
    EXPECT_FALSE(s.Shown("TitleManager/Popup/Popup_Review(Clone)"));
    EXPECT_EQ(!s.h.platform.lastUrl.empty(), GetParam().opensStore);
    // Get returns 0 for a key that was not stored, so 0 here covers a flag that was never written.
    EXPECT_EQ(s.Get("GetNoReviewPopup"), GetParam().neverAsk);
}

INSTANTIATE_TEST_SUITE_P(Controls, ReviewPopup,
                         testing::Values(ReviewCase{"Review", true, 0},
                                         ReviewCase{"NotShow", false, 1},
                                         ReviewCase{"Later", false, 0}),
                         [](const auto& info) { return std::string(info.param.control); });

TEST(ReviewPopup, StoreLinkFollowsThePlatform) {
    // Only iOS expects the numeric id in the link. Desktop and Editor expect the same package name
    // as Android, so platforms without a store page of their own still open one.
    for (const char* platform : {"Android", "iOS", "Desktop", "Editor"}) {
        test::OuterScene s;
        s.h.platform.platform = platform;
        s.Boot("TitleScene");
        s.Controller<TitleManager>("TitleManager")->OpenPopupReview();
        s.h.Step(2);
        s.Controller<ReviewController>("TitleManager/Popup/Popup_Review(Clone)")
            ->OnClickButtonReview();
        const bool ios = std::string(platform) == "iOS";
        EXPECT_NE(s.h.platform.lastUrl.find(ios ? "id000000001" : "com.example.midnightward"),
                  std::string::npos)
            << platform;
    }
}

TEST(ReviewPopup, EnglishWordsForOtherLanguages) {
    test::OuterScene s("French");
    s.Boot("TitleScene");
    s.Controller<TitleManager>("TitleManager")->OpenPopupReview();
    s.h.Step(2);
    // Returns "(none)" when the object or its label is absent, so a wrong path fails as a readable
    // text mismatch and does not dereference null.
    auto text = [&](const std::string& path) {
        rt::Object* o = s.h.engine().world().find("TitleManager/Popup/Popup_Review(Clone)/" + path);
        auto* l = o ? o->getComponent<rt::Label>() : nullptr;
        return l ? l->text : std::string("(none)");
    };
    EXPECT_EQ(text("Frame/Text"), "Please give me a rating");
    EXPECT_EQ(text("ButtonLater/Label"), "Later");
    EXPECT_EQ(text("ButtonNotShow/Label"), "Don't ask again");
}

}  // namespace
}  // namespace game
