// The hint scene on its real template: activation, panels, video unlocks and bad input.
#include <gtest/gtest.h>

#include "runtime/Label.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/services/ScriptedAds.h"
#include "tests/unit/hints/HintSceneFixture.h"

namespace game::test {

std::string HintScene::SpriteOf(const std::string& name) {
    rt::Object* o = Obj(name);
    auto* r = o ? o->getComponent<rt::SpriteRenderer>() : nullptr;
    return r && r->sprite ? r->sprite->name : "";
}

namespace {

using Outcome = rt::services::Ads::Outcome;

TEST_F(HintScene, ActivationCountsTheVisitAndSetsTheBanners) {
    UserData::SetInt("showHintCount", 2);
    Open(5);
    EXPECT_TRUE(UserData::GetFlag("IsHint"));
    EXPECT_EQ(UserData::GetInt("showHintCount"), 3);
    EXPECT_TRUE(h().ads.bannerShown("rectangle"));
    EXPECT_FALSE(h().ads.bannerShown("bottom"));
    EXPECT_FALSE(h().ads.bannerShown("top"));
    EXPECT_FALSE(h().ads.bannerShown("company"));
    EXPECT_TRUE(Shown("HintMenu"));
    EXPECT_EQ(SpriteOf("ButtonHintSecond"), "HintMenuBaseBefore");
    EXPECT_EQ(SpriteOf("KeyAnswer"), "HintMenuKeyBefore");
    EXPECT_EQ(SpriteOf("Pip4"), "HintPipDone");
    EXPECT_EQ(SpriteOf("Pip5"), "HintPipNow");
    EXPECT_EQ(SpriteOf("Pip6"), "HintPipTodo");
}

TEST_F(HintScene, TheFirstHintIsFree) {
    Open(5);
    Tap("ButtonHintFirst");
    EXPECT_TRUE(Shown("HintFirst"));
    EXPECT_FALSE(Shown("HintMenu"));
    EXPECT_EQ(hm->GO["TextFirst"]->getComponent<rt::Label>()->text,
              "病室の窓のあたりを調べましょう");
    EXPECT_FALSE(h().ads.bannerShown("rectangle"));
    EXPECT_TRUE(h().ads.bannerShown("bottom"));
    ASSERT_FALSE(h().analytics.events.empty());
    EXPECT_EQ(h().analytics.events.back().name, "HintFirst");
    EXPECT_EQ(h().analytics.events.back().params.at("HintFirst"), "5");
    EXPECT_EQ(h().ads.rewarded, 0);
    Tap("ButtonMenu");
    EXPECT_TRUE(Shown("HintMenu"));
    EXPECT_TRUE(h().ads.bannerShown("rectangle"));
}

// A locked entry offers a video; what the video does decides what opens.
TEST_F(HintScene, LockedEntriesOpenOnlyForAPaidVideo) {
    struct Case {
        const char* name;
        const char* entry;
        bool available;
        std::vector<Outcome> outcomes;
        std::set<std::string> unlocks;
        bool noMoviePopup;
    } cases[] = {
        {"second hint watched",
         "ButtonHintSecond",
         true,
         {Outcome::Rewarded},
         {"HintSecondOpen_5"},
         false},
        {"answer watched", "ButtonAnswer", true, {Outcome::Rewarded}, {"AnswerOpen_5"}, false},
        {"closed early", "ButtonHintSecond", true, {Outcome::Closed}, {}, false},
        {"failed to show", "ButtonAnswer", true, {Outcome::Failed}, {}, true},
        {"none loaded", "ButtonHintSecond", false, {}, {}, true},
    };
    for (const Case& c : cases) {
        Fresh();
        h().ads.videoAvailable = c.available;
        h().ads.next.assign(c.outcomes.begin(), c.outcomes.end());
        Open(5);
        Tap(c.entry);
        ASSERT_NE(Popup("Popup_ShowMovie(Clone)"), nullptr) << c.name;
        h().Step(2);
        TapPopup("Popup_ShowMovie(Clone)", "ButtonShow");
        h().Step(2);
        EXPECT_EQ(Popup("Popup_ShowMovie(Clone)"), nullptr) << c.name;
        EXPECT_EQ(Unlocks(), c.unlocks) << c.name;
        EXPECT_FALSE(AdController::watchMovie) << c.name;
        EXPECT_EQ(Popup("Popup_NoMovie(Clone)") != nullptr, c.noMoviePopup) << c.name;
        EXPECT_TRUE(MusicPlaying()) << c.name << ": the music comes back";
        EXPECT_TRUE(Shown("HintMenu")) << c.name << ": the menu stays in front";
        const bool second = c.unlocks.count("HintSecondOpen_5") != 0;
        EXPECT_EQ(SpriteOf("ButtonHintSecond"), second ? "HintMenuBaseAfter" : "HintMenuBaseBefore")
            << c.name;
        EXPECT_EQ(SpriteOf("KeyHint"), second ? "HintMenuKeyAfter" : "HintMenuKeyBefore") << c.name;
        Fresh();
    }
}

TEST_F(HintScene, DecliningTheOfferLeavesTheSceneAsItWas) {
    Open(5);
    Tap("ButtonAnswer");
    h().Step(2);
    TapPopup("Popup_ShowMovie(Clone)", "ButtonCancel");
    h().Step(2);
    EXPECT_EQ(Popup("Popup_ShowMovie(Clone)"), nullptr);
    EXPECT_EQ(h().ads.rewarded, 0);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_TRUE(Unlocks().empty());
    EXPECT_TRUE(Shown("HintMenu"));
}

TEST_F(HintScene, AnUnlockedEntryOpensDirectlyAndOnlyForItsStage) {
    UserData::SetFlag("HintSecondOpen_5", true);
    Open(6);
    Tap("ButtonHintSecond");
    EXPECT_NE(Popup("Popup_ShowMovie(Clone)"), nullptr) << "stage 6 has its own lock";
    Fresh();
    UserData::SetFlag("HintSecondOpen_5", true);
    Open(5);
    Tap("ButtonHintSecond");
    EXPECT_EQ(Popup("Popup_ShowMovie(Clone)"), nullptr);
    EXPECT_TRUE(Shown("HintSecond"));
    EXPECT_EQ(h().analytics.events.back().name, "HintSecond");
}

TEST_F(HintScene, OnlyTheAnswersOfStagesEightAndFourteenHaveAPicture) {
    for (int stage : {5, 8, 14, 18}) {
        UserData::SetFlag("AnswerOpen_" + std::to_string(stage), true);
        Open(stage);
        Tap("ButtonAnswer");
        EXPECT_TRUE(Shown("Answer")) << stage;
        EXPECT_EQ(Shown("ImageAnswer8"), stage == 8) << stage;
        EXPECT_EQ(Shown("ImageAnswer14"), stage == 14) << stage;
        Fresh();
    }
}

TEST_F(HintScene, BackReturnsToTheGame) {
    Open(3);
    Tap("BackButton");
    h().Step(40);
    EXPECT_EQ(h().engine().sceneName(), "GameScene");
}

// Rewards the network sends when nothing asked for them, or twice.
TEST_F(HintScene, ARewardOutsideTheHintSceneUnlocksNothing) {
    h().Boot("GameScene");
    h().Step(2);
    h().ads.send([](rt::services::MediationEvents& e) { e.onRewardedVideoAdRewarded("x"); });
    EXPECT_TRUE(AdController::watchMovie);
    UserData::SetFlag("TutorialFinish", true);
    h().engine().loadScene("HintScene");
    h().Step(5);
    hm = h().engine().world().find("HintManager")->getComponent<HintManager>();
    EXPECT_FALSE(AdController::watchMovie) << "the next hint scene consumes it";
    EXPECT_TRUE(Unlocks().empty());
}

TEST_F(HintScene, TwoRewardsInARowUnlockOneEntry) {
    h().ads.next = {Outcome::Rewarded};
    Open(7);
    Tap("ButtonHintSecond");
    h().Step(2);
    TapPopup("Popup_ShowMovie(Clone)", "ButtonShow");
    h().ads.send([](rt::services::MediationEvents& e) { e.onRewardedVideoAdRewarded("x"); });
    h().Step(2);
    h().ads.send([](rt::services::MediationEvents& e) { e.onRewardedVideoAdRewarded("x"); });
    h().Step(2);
    EXPECT_EQ(Unlocks(), std::set<std::string>{"HintSecondOpen_7"});
    EXPECT_FALSE(AdController::watchMovie);
}

TEST_F(HintScene, EventsInAnyOrderDoNoHarm) {
    Open(9);
    using E = rt::services::MediationEvents;
    std::vector<std::function<void(E&)>> all = {
        [](E& e) { e.onRewardedVideoAdClosed(); },
        [](E& e) { e.onInterstitialAdClosed(); },
        [](E& e) { e.onRewardedVideoAdEnded(); },
        [](E& e) {
            e.onRewardedVideoAdShowFailed({1, "x"});
        },
        [](E& e) { e.onBannerAdScreenDismissed(); },
        [](E& e) {
            e.onInterstitialAdShowFailed({2, "y"});
        },
        [](E& e) { e.onInterstitialAdOpened(); },
        [](E& e) { e.onRewardedVideoAvailabilityChanged(false); },
        [](E& e) { e.onRewardedVideoAdOpened(); },
        [](E& e) { e.onBannerAdLeftApplication(); },
    };
    for (auto& ev : all) h().ads.send(ev);
    h().Step(3);
    EXPECT_TRUE(Unlocks().empty()) << "no reward, no unlock";
    EXPECT_NE(Popup("Popup_NoMovie(Clone)"), nullptr) << "a failed show says so";
    TapPopup("Popup_NoMovie(Clone)", "ButtonClose");
    h().Step(2);
    EXPECT_EQ(Popup("Popup_NoMovie(Clone)"), nullptr);
}

TEST_F(HintScene, PopupTextsFollowTheLanguage) {
    struct Case {
        const char* language;
        const char* offer;
        const char* none;
    } cases[] = {
        {"Japanese", "動画を視聴して\nヒントを見ますか？",
         "ただいま見れる動画はありません\n時間をおいてから\n再度お試しください"},
        {"English", "Read the video and read the tips", "Please see again later"},
    };
    for (const Case& c : cases) {
        h().platform.lang = c.language;
        h().ads.videoAvailable = false;
        Open(2);
        Tap("ButtonAnswer");
        h().Step(2);
        EXPECT_EQ(
            Popup("Popup_ShowMovie(Clone)")->findDeep("Text")->getComponent<rt::Label>()->text,
            c.offer);
        TapPopup("Popup_ShowMovie(Clone)", "ButtonShow");
        h().Step(3);
        EXPECT_EQ(Popup("Popup_NoMovie(Clone)")->findDeep("Text")->getComponent<rt::Label>()->text,
                  c.none);
        Fresh();
    }
}

}  // namespace
}  // namespace game::test
