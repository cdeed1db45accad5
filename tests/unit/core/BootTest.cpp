/*
 * Checks the start-up sequence: the boot scene's initializer creates the long-lived objects, picks
 * the language and hands over to the title scene. What it makes is reached through statics that
 * outlive scene loads, so a second pass through the boot scene must leave them as they are.
 */
#include <gtest/gtest.h>

#include "core/BlackOutController.h"
#include "core/Initializer.h"
#include "core/Sound.h"
#include "runtime/Object.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

TEST(Boot, HandsOverToTheTitleOnTheFirstInitialisedFrame) {
    test::GameHarness h;
    // Loads the scene directly instead of calling Boot, so that the state before the first frame
    // can be seen.
    h.engine().loadSceneNow("BootScene");
    EXPECT_FALSE(Initializer::isInitialized);
    h.Step();
    EXPECT_TRUE(Initializer::isInitialized);
    EXPECT_EQ(h.engine().sceneName(), "TitleScene") << "loaded at the end of the first frame";
    const int loads = h.engine().sceneLoads();
    h.Step(30);
    EXPECT_EQ(h.engine().sceneLoads(), loads) << "the title never loads twice";
}

TEST(Boot, StartUpCreatesTheLongLivedObjects) {
    test::GameHarness h;
    h.Boot();
    EXPECT_NE(BlackOutController::GO, nullptr);
    EXPECT_TRUE(BlackOutController::GO->parent() != nullptr);
    EXPECT_TRUE(Sound::isInitialized);
    EXPECT_TRUE(h.push.started());
    EXPECT_EQ(h.push.appId().size(), 36u);
    EXPECT_EQ(h.engine().world().find("Initializer"), nullptr) << "the initializer removes itself";
    EXPECT_EQ(h.engine().world().find("BootManager"), nullptr);
    EXPECT_EQ(Initializer::language, "Japanese");
}

TEST(Boot, SecondInitializerIsInert) {
    test::GameHarness h;
    h.Boot();
    rt::Object* overlay = BlackOutController::GO;
    rt::Object* soundRoot = Sound::parent;
    // Brings a second initializer into a run that is already set up. The static pointers must
    // still lead to the first one's objects.
    h.engine().loadSceneNow("BootScene");
    h.Step(3);
    EXPECT_EQ(BlackOutController::GO, overlay);
    EXPECT_EQ(Sound::parent, soundRoot);
    // An unchanged GO pointer would not reveal a spare overlay left in the world, so the roots are
    // also counted by name.
    int overlays = 0;
    for (auto& r : h.engine().world().children())
        overlays += r->name() == "BlackOut(Clone)" ? 1 : 0;
    EXPECT_EQ(overlays, 1);
}

TEST(Boot, DeviceLanguageOtherThanJapaneseIsKeptByName) {
    test::GameHarness h({}, "French");
    h.Boot();
    EXPECT_EQ(Initializer::language, "French");
}

TEST(Boot, LanguageOverrideWins) {
    test::GameHarness h;
    // Has to be set before Boot, because the language is chosen during start-up.
    Initializer::languageOverride = "English";
    h.Boot();
    EXPECT_EQ(Initializer::language, "English");
}

}  // namespace
}  // namespace game
