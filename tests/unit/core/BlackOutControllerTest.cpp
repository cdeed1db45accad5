/*
 * Pins down, frame by frame, the fade to black and back and how a scene change is hidden behind
 * it. ToBlack takes 14 frames and then runs its finishing step, which typically calls FromBlack;
 * that holds the black, fades and hides the overlay 17 steps later, so a whole transition takes
 * 31. The controller keeps its overlay object, renderer and input-blocking flag in statics, so
 * they are read directly here and an overlay must exist first. The scene tests follow the same
 * timing through LayoutController, including a load that has to wait for files.
 */
#include "core/BlackOutController.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/LayoutController.h"
#include "runtime/SpriteRenderer.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// Gives each test a run with only the overlay added and no scene booted. Alpha and Shown go
// through the static pointers, so they are valid only after SetUp.
class BlackOut : public ::testing::Test {
  protected:
    void SetUp() override { h.AddOverlay(); }
    float Alpha() const { return BlackOutController::SR->color.a; }
    bool Shown() const { return BlackOutController::GO->activeInHierarchy(); }
    test::GameHarness h;
};

TEST_F(BlackOut, OverlayStartsHidden) {
    ASSERT_NE(BlackOutController::GO, nullptr);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(BlackOutController::isBlackOuting);
}

TEST_F(BlackOut, FinishingStepRunsFourteenFramesAfterCall) {
    int finishedAt = -1;
    int frame = 0;
    // The lambda holds frame by reference, so finishedAt gets the loop's value at the moment the
    // finishing step runs, not the 0 it has here.
    BlackOutController::ToBlack([&] { finishedAt = frame; });
    EXPECT_TRUE(BlackOutController::isBlackOuting) << "set before ToBlack returns";
    // The first fourteenth is applied inside the call itself. After n steps the alpha is therefore
    // (n + 1) / 14: 2/14 after one step and full black after 13, one frame before the finishing
    // step.
    EXPECT_FLOAT_EQ(Alpha(), 1.f / 14);
    for (frame = 1; frame <= 14; ++frame) {
        h.Step();
        // On frame 14 the formula would give 15/14, so that frame is checked by itself after the
        // loop.
        if (frame < 14) {
            EXPECT_FLOAT_EQ(Alpha(), (frame + 1) / 14.f) << "frame " << frame;
        }
    }
    EXPECT_EQ(finishedAt, 14);
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(BlackOutController::isBlackOuting) << "stays black until FromBlack";
    h.Step(30);
    EXPECT_TRUE(Shown());
}

TEST_F(BlackOut, FromBlackHoldsThreeFramesThenFadesOverFourteen) {
    BlackOutController::DirectBlack();
    BlackOutController::FromBlack();
    // Entry 0 is taken before any step and entry i after i steps. A hidden overlay is recorded as
    // -1, so one that vanishes too early fails the comparison instead of passing with a leftover
    // alpha.
    std::vector<float> alphas{Alpha()};
    for (int i = 0; i < 16; ++i) {
        h.Step();
        alphas.push_back(Shown() ? Alpha() : -1.f);
    }
    // The calling frame and the two after it hold full black.
    EXPECT_FLOAT_EQ(alphas[0], 1.f);
    EXPECT_FLOAT_EQ(alphas[1], 1.f);
    EXPECT_FLOAT_EQ(alphas[2], 1.f);
    for (int i = 1; i <= 14; ++i)
        EXPECT_NEAR(alphas[2 + i], 1.f - i / 14.f, 1e-6) << "fading frame " << i;
    // After 16 steps the alpha is down to 0, yet the overlay is still active and input still
    // blocked; the 17th step ends both.
    EXPECT_TRUE(BlackOutController::isBlackOuting);
    h.Step();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(BlackOutController::isBlackOuting);
}

TEST_F(BlackOut, WholeTransitionAcceptsInputThirtyOneFramesAfterCall) {
    BlackOutController::ToBlack([] { BlackOutController::FromBlack(); });
    // The finishing step runs on frame 14 and FromBlack needs 17 more steps: 14 + 17 = 31, so
    // frame 30 is the last one that blocks input.
    h.Step(30);
    EXPECT_TRUE(BlackOutController::isBlackOuting);
    EXPECT_TRUE(Shown());
    h.Step();
    EXPECT_FALSE(BlackOutController::isBlackOuting);
    EXPECT_FALSE(Shown());
}

TEST_F(BlackOut, ForceDisableMidFadeNeverRunsFinishingStep) {
    bool finished = false;
    BlackOutController::ToBlack([&] { finished = true; });
    h.Step(5);
    BlackOutController::ForceDisable();
    EXPECT_FALSE(BlackOutController::isBlackOuting);
    EXPECT_FALSE(Shown());
    // 5 + 40 frames go well past the 14th, where the finishing step would have run had the fade
    // not been cancelled.
    h.Step(40);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(Shown());
}

TEST_F(BlackOut, ForceDisableDuringFadeBackHidesAtOnce) {
    BlackOutController::ToBlack([] { BlackOutController::FromBlack(); });
    // 14 frames to black and 6 into the way back. The hold is over by then and the alpha stands at
    // 1 - 4/14, so this cuts into the fade itself.
    h.Step(20);
    BlackOutController::ForceDisable();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(BlackOutController::isBlackOuting);
    h.Step(20);
    EXPECT_FALSE(Shown());
}

TEST_F(BlackOut, TwoCallsInOneFrameFinishInCallOrderOnTheSameFrame) {
    std::vector<std::pair<int, int>> finished;
    int frame = 0;
    BlackOutController::ToBlack([&] {
        finished.push_back({1, frame});
        BlackOutController::FromBlack();
    });
    BlackOutController::ToBlack([&] {
        finished.push_back({2, frame});
        BlackOutController::FromBlack();
    });
    // Both finishing steps read this counter by reference. It is 15 when the loop ends, but both
    // have recorded 14.
    for (frame = 1; frame <= 14; ++frame) h.Step();
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[0], std::make_pair(1, 14));
    EXPECT_EQ(finished[1], std::make_pair(2, 14));
    // FromBlack was called twice on frame 14, yet the way back is no longer than after one call:
    // still blocked after 16 steps, free after the 17th.
    h.Step(16);
    EXPECT_TRUE(BlackOutController::isBlackOuting);
    h.Step();
    EXPECT_FALSE(BlackOutController::isBlackOuting);
    EXPECT_FALSE(Shown());
}

TEST_F(BlackOut, DirectBlackShowsFullBlackAndBlocksInput) {
    BlackOutController::DirectBlack();
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
    EXPECT_TRUE(BlackOutController::isBlackOuting);
}

TEST(ChangeScene, KeepsTheOverlayAndFadesBackOverTheNewScene) {
    test::GameHarness h;
    h.Boot("TitleScene");
    h.Step(2);
    rt::Object* overlay = BlackOutController::GO;
    ASSERT_NE(overlay, nullptr);
    // Booting loads scenes too, so loads are compared with the count at this point rather than
    // with fixed numbers.
    const int loads = h.engine().sceneLoads();
    rt::Object* title = h.engine().world().find("TitleManager");
    ASSERT_NE(title, nullptr);
    auto* layout = title->getComponent<LayoutController>();
    ASSERT_NE(layout, nullptr);
    layout->ChangeScene("BootScene");
    h.Step(13);
    EXPECT_EQ(h.engine().sceneLoads(), loads);
    h.Step();
    EXPECT_EQ(h.engine().sceneLoads(), loads + 1) << "the scene loads on the 14th frame";
    EXPECT_EQ(h.engine().sceneName(), "BootScene");
    EXPECT_EQ(BlackOutController::GO, overlay) << "the overlay survives the load";
    EXPECT_TRUE(overlay->activeInHierarchy());
    EXPECT_FLOAT_EQ(BlackOutController::SR->color.a, 1.f);
    h.Step(17);
    EXPECT_FALSE(BlackOutController::isBlackOuting);
    EXPECT_FALSE(overlay->activeInHierarchy());
}

TEST(ChangeScene, AScenesFilesStillOnTheirWayHoldTheBlackUntilTheyArrive) {
    test::GameHarness h;
    h.Boot("TitleScene");
    h.Step(2);
    rt::Resources& res = h.engine().resources();
    // The web build's second download: the rooms' pictures are on their way, the story's
    // scene can be shown without them.
    res.expectLater({"Images/Room_Texture1.0.png"}, {"TitleScene", "MangaScene"});
    auto* layout = h.engine().world().find("TitleManager")->getComponent<LayoutController>();
    const int loads = h.engine().sceneLoads();

    layout->ChangeScene("GameScene");
    // Far more than the 14 frames a change normally takes, so only the awaited file can be what
    // holds the load back.
    h.Step(120);
    EXPECT_EQ(h.engine().sceneLoads(), loads) << "no scene before its files are there";
    EXPECT_EQ(h.engine().sceneName(), "TitleScene");
    EXPECT_TRUE(BlackOutController::isBlackOuting) << "taps stay blocked while it waits";
    EXPECT_FLOAT_EQ(BlackOutController::SR->color.a, 1.f) << "the black holds";

    res.arrived();
    h.Step();
    EXPECT_EQ(h.engine().sceneLoads(), loads + 1) << "loaded on the first frame after";
    EXPECT_EQ(h.engine().sceneName(), "GameScene");
    EXPECT_FLOAT_EQ(BlackOutController::SR->color.a, 1.f) << "and faded back over it";
    h.Step(17);
    EXPECT_FALSE(BlackOutController::isBlackOuting);

    // A scene that needs none of the files on their way changes in the usual 14 frames.
    res.expectLater({"Images/Room_Texture1.0.png"}, {"TitleScene", "MangaScene"});
    // The new scene carries its own LayoutController on another object, so it is looked up afresh
    // instead of using the title's pointer.
    auto* game = h.engine().world().find("GameManager");
    ASSERT_NE(game, nullptr);
    game->getComponent<LayoutController>()->ChangeScene("MangaScene");
    // MangaScene is in the list of scenes that can do without the awaited file, so the load is not
    // held back although arrived() has not been called again.
    h.Step(14);
    EXPECT_EQ(h.engine().sceneName(), "MangaScene");
}

}  // namespace
}  // namespace game
