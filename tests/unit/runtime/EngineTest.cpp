// The engine's frame: the order of its phases, the clock, scene loads and tear-down.
#include "runtime/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/BoxCollider.h"
#include "runtime/PointerHandler.h"
#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives an Engine through its frames and checks the order of phases, the clock, saving, scene
// loads and destruction. Tests in EngineFrame build their own engine, so that they can choose its
// save file and end its life inside the test; those in EngineRun use the shared fixture. Focus
// changes, pointer input, scene loads and destroys are requested first and take effect in a step,
// so tests often check both before and after one. DownProbe reports a pointer press into a log
// that it holds by reference and that must outlive it.
class DownProbe : public Component, public PointerHandler {
  public:
    explicit DownProbe(std::vector<std::string>& log) : log_(log) {}
    void onPointerDown(const PointerEvent&) override { log_.push_back("pointer"); }

  private:
    std::vector<std::string>& log_;
};

// Suspends before writing, so its entry marks the moment a frame resumes it. The log is passed by
// pointer, and the vector has to be alive when the routine wakes up.
Routine recordNextFrame(std::vector<std::string>* log) {
    co_await nextFrame();
    log->push_back("routine");
}

// Builds one of everything that runs in a frame, each writing its phase into the log.
TEST(EngineFrame, PhasesRunInTheDocumentedOrder) {
    std::vector<std::string> log, hooks;  // outlive the engine and its tear-down hooks
    TempDir dir;
    HeadlessAudio audio;
    Engine engine(EngineConfig{dir.path(), dir.file("save.txt"), true}, audio, nullptr, {});
    engine.log().echoLevel = Log::Silent;

    engine.addFocusListener([&](bool) { log.push_back("platform"); });
    // Queued, not delivered: the listener hears it in the platform phase of the step below.
    engine.pushAppFocus(true);

    Object* target = engine.createRoot("Target");
    // The collider gives the press at 0,0 something to hit; DownProbe on the same object then
    // receives the event.
    target->addComponent<BoxCollider>()->size = {100, 100};
    target->addComponent<DownProbe>(log);
    engine.pushPointer({PointerInput::Down, {0, 0}, 0});

    Object* updater = engine.createRoot("Updater");
    updater->addComponent<Recorder>(hooks, "u")->onUpdateDo = [&] { log.push_back("update"); };
    updater->getComponent<Recorder>()->startRoutine(recordNextFrame(&log));

    // A delay of 0 makes the call due in the very first frame, so the tween phase shows up in the
    // same log as the others.
    engine.tweens().delayedCall(0, [&] { log.push_back("tween"); });

    Object* doomed = engine.createRoot("Doomed");
    doomed->addComponent<Recorder>(hooks, "d")->onDestroyDo = [&] {
        log.push_back("destroy");
        // Changes the store as late in the frame as a hook can. If saving came before the
        // destroys, the store would still be dirty after the step and the file would lack this
        // key.
        engine.prefs().set("setByOnDestroy", 1);
    };
    doomed->destroy();

    // All six sources are ready before this single step, so the order of the log is the order in
    // which the engine serves them.
    engine.step();
    EXPECT_THAT(log, ElementsAre("platform", "pointer", "update", "routine", "tween", "destroy"));
    // The store is saved after the destroys of the same frame.
    EXPECT_FALSE(engine.prefs().dirty());
    EXPECT_NE(dir.read("save.txt").find("setByOnDestroy\t1\n"), std::string::npos);
}

TEST(EngineFrame, TheClockCountsFramesFromOneOnTheFixedStep) {
    TempDir dir;
    HeadlessAudio audio;
    Engine engine(EngineConfig{dir.path(), "", true}, audio, nullptr, {});
    EXPECT_EQ(engine.clock().frame, 0);
    engine.step();
    EXPECT_EQ(engine.clock().frame, 1);
    EXPECT_FLOAT_EQ(engine.clock().deltaTime, 1.f / 60);
    // From here on deltaTime is halved while unscaledDeltaTime stays at 1/60. After 60 more frames
    // the scaled time is 1/60 + 60 × 0.5/60, about 0.517, and the real time is 61/60, about 1.017.
    engine.clock().timeScale = 0.5f;
    engine.runFrames(60);
    EXPECT_EQ(engine.clock().frame, 61);
    EXPECT_FLOAT_EQ(engine.clock().deltaTime, 0.5f / 60);
    EXPECT_FLOAT_EQ(engine.clock().unscaledDeltaTime, 1.f / 60);
    EXPECT_NEAR(engine.clock().time, 1.0 / 60 + 0.5, 1e-5);
    EXPECT_NEAR(engine.clock().realTime, 61.0 / 60, 1e-5);
}

TEST(EngineFrame, CurrentIsTheEngineOfTheRunAndClearedWhenItEnds) {
    TempDir dir;
    HeadlessAudio audio;
    {
        // Lives in an inner scope so that its destructor has run before the last check, where
        // current() must be null and not point at the dead engine.
        Engine engine(EngineConfig{dir.path(), "", true}, audio, nullptr, {});
        EXPECT_EQ(Engine::current(), &engine);
    }
    EXPECT_EQ(Engine::current(), nullptr);
}

TEST(EngineFrame, TearDownRunsOnDisableAndOnDestroyOfEveryLiveObject) {
    // Declared outside the scope because the engine's destructor still writes to it while tearing
    // down the world.
    std::vector<std::string> hooks;
    {
        TempDir dir;
        HeadlessAudio audio;
        Engine engine(EngineConfig{dir.path(), "", true}, audio, nullptr, {});
        engine.createRoot("A")->addComponent<Recorder>(hooks, "a");
        engine.step();
        hooks.clear();
    }
    EXPECT_THAT(hooks, ElementsAre("a:onDisable", "a:onDestroy"));
}

TEST(EngineFrame, LoadStoreSetsADamagedSaveAsideAndStartsFresh) {
    TempDir dir;
    dir.write("save.txt", "MWSAVE 1\nRoomNumber\t4\n");  // no end line
    HeadlessAudio audio;
    Engine engine(EngineConfig{dir.path(), dir.file("save.txt"), true}, audio, nullptr, {});
    ::testing::internal::CaptureStderr();
    // The file counts as damaged without its end line, so its values are not used, not even the
    // RoomNumber that is present. The old file is kept under a numbered name, which is also
    // reported on stderr.
    engine.loadStore();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("save.txt.damaged-1"),
              std::string::npos);
    EXPECT_TRUE(engine.prefs().values().empty());
    EXPECT_TRUE(dir.exists("save.txt.damaged-1"));
}

class EngineRun : public EngineTest {};

TEST_F(EngineRun, FocusListenersHearTheAppGoAndComeBackInTheNextFrame) {
    std::vector<bool> heard;
    const int id = engine.addFocusListener([&](bool background) { heard.push_back(background); });
    engine.pushAppFocus(true);
    engine.pushAppFocus(false);
    EXPECT_THAT(heard, IsEmpty());
    engine.step();
    // Both changes arrive, in the order they were pushed. They are not merged into the final
    // state, although the app is back in front by the time the frame runs.
    EXPECT_THAT(heard, ElementsAre(true, false));
    engine.removeFocusListener(id);
    engine.pushAppFocus(true);
    engine.step();
    // Still the two entries from before: the change pushed after removeFocusListener() reaches
    // nobody.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(EngineRun, LoadSceneReplacesTheNonPersistentRootsAtTheEndOfTheFrame) {
    dir.write("Scenes/Next.json",
              R"({"objects": [{"name": "Fresh", "children": [{"name": "Kid"}]}]})");
    Object* old = root("Old");
    // The load is requested from an update of an object that the load itself will remove, so the
    // swap has to wait until the updates are over.
    old->addComponent<Recorder>(hooks, "old")->onUpdateDo = [&] { engine.loadScene("Next"); };
    Object* keep = root("Keep");
    keep->setPersistent(true);
    engine.step();
    EXPECT_EQ(engine.sceneName(), "Next");
    EXPECT_EQ(engine.sceneLoads(), 1);
    ASSERT_EQ(engine.world().children().size(), 2u);
    // The persistent root survives as the same object and stands ahead of the root that came with
    // the new scene.
    EXPECT_EQ(engine.world().children()[0].get(), keep);
    EXPECT_NE(engine.world().find("Fresh/Kid"), nullptr);
    EXPECT_TRUE(engine.world().find("Fresh")->activeInHierarchy());
    EXPECT_EQ(hooks.back(), "old:onDestroy");
}

TEST_F(EngineRun, ASceneWhoseFilesAreOnTheirWayLoadsAtTheEndOfTheFrameTheyArriveIn) {
    dir.write("Scenes/Story.json", R"({"objects": [{"name": "Page"}]})");
    dir.write("Scenes/Rooms.json", R"({"objects": [{"name": "Room"}]})");
    // Announces a file as being on its way and names Story as a scene that can do without it.
    // Rooms is not named, so its load is held.
    engine.resources().expectLater({"Images/Room.0.png"}, {"Story"});
    engine.loadScene("Rooms");
    engine.runFrames(5);
    EXPECT_EQ(engine.sceneLoads(), 0) << "held while its files are on their way";
    engine.loadScene("Story");
    engine.step();
    EXPECT_EQ(engine.sceneName(), "Story") << "a scene that needs none of them is not held";
    engine.loadScene("Rooms");
    engine.step();
    EXPECT_EQ(engine.sceneName(), "Story");
    // Lifts the hold. The request for Rooms made earlier is still pending, and the next step
    // carries it out without another loadScene().
    engine.resources().arrived();
    engine.step();
    EXPECT_EQ(engine.sceneName(), "Rooms");
    EXPECT_NE(engine.world().find("Room"), nullptr);
    EXPECT_EQ(engine.world().find("Page"), nullptr);
}

TEST_F(EngineRun, FindActiveMatchesANameOrAWholePathSuffixOfLiveObjects) {
    Object* panel = root("Panel");
    Object* button = child(*panel, "Button");
    // The text "XPanel/Button" ends in "Panel/Button" but must not match it: a suffix has to begin
    // at a whole name.
    Object* other = root("XPanel");
    child(*other, "Button");
    Object* hidden = child(*root("Hidden"), "Button");
    hidden->setActive(false);
    // This button is marked for destruction but no step follows, so it is still in the world;
    // findActive() must leave it out all the same.
    Object* doomed = child(*root("Doomed"), "Button");
    doomed->destroy();

    EXPECT_THAT(engine.findActive("Panel/Button"), ElementsAre(button));
    // The buttons of Panel and XPanel. The hidden one is inactive and the doomed one is marked, so
    // neither counts.
    EXPECT_EQ(engine.findActive("Button").size(), 2u);
    EXPECT_THAT(engine.findActive("Panel"), ElementsAre(panel));
    EXPECT_THAT(engine.findActive("Nothing"), IsEmpty());
}

// Frames with nothing marked skip the walk for destroys; these are the cases that must still
// be destroyed at the end of their frame.
TEST_F(EngineRun, EveryMarkedObjectIsDestroyedAtTheEndOfItsFrameAfterQuietFrames) {
    Object* a = root("A");
    a->addComponent<Recorder>(hooks, "a");
    engine.runFrames(3);  // quiet frames: nothing marked
    // Marked from a component's update.
    Object* b = child(*a, "B");
    b->addComponent<Recorder>(hooks, "b")->onUpdateDo = [&] { b->destroy(); };
    engine.step();
    EXPECT_EQ(a->find("B"), nullptr);
    // Marked while detached, then attached: found at the end of the next frame.
    auto loose = Object::create("Loose");
    // Marked outside the world, where the two frames that follow cannot reach it. Attaching it
    // later has to make the engine look for marked objects again, though no destroy() is called in
    // that frame.
    loose->destroy();
    engine.runFrames(2);
    a->addChild(loose);
    engine.step();
    EXPECT_EQ(a->find("Loose"), nullptr);
    // Marked by another object's onDestroy, in the same pass's aftermath.
    Object* c = child(*a, "C");
    Object* d = child(*a, "D");
    // D is marked while the destroys of the frame are already running, and the single step after
    // c->destroy() must remove both.
    c->addComponent<Recorder>(hooks, "c")->onDestroyDo = [&] { d->destroy(); };
    engine.step();
    c->destroy();
    engine.step();
    EXPECT_EQ(a->find("C"), nullptr);
    EXPECT_EQ(a->find("D"), nullptr);
    EXPECT_NE(engine.world().find("A"), nullptr);
}

}  // namespace
}  // namespace rt::test
