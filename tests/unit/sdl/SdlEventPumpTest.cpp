// SDL events into the engine: pointers in design coordinates, focus changes, resize, quit.
#include "runtime/backend/sdl/SdlEventPump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "runtime/BoxCollider.h"
#include "runtime/Engine.h"
#include "runtime/HeadlessAudio.h"
#include "runtime/PointerHandler.h"
#include "runtime/backend/sdl/SdlContext.h"
#include "runtime/backend/sdl/SdlRenderBackend.h"
#include "tests/unit/sdl/SdlTestSupport.h"

namespace rt::sdl::test {
namespace {

// Feeds hand-made SDL events through the pump into a real engine and checks what comes out at the
// other end. A test pushes events onto SDL's queue and calls frame(), which polls them into the
// engine and steps it once. Pointer events that hit the target are recorded in a list owned by the
// fixture, and background changes go into a second list through a focus listener. Events have to
// be pushed before the frame() that is to handle them, and both lists keep growing until a test
// clears them.
struct Hit {
    std::string what;
    Vec2 position;
    int pointerId;
};

class Target : public Component, public PointerHandler {
  public:
    explicit Target(std::vector<Hit>& hits) : hits_(hits) {}
    void onPointerDown(const PointerEvent& e) override {
        hits_.push_back({"down", e.position, e.pointerId});
    }
    void onPointerUp(const PointerEvent& e) override {
        hits_.push_back({"up", e.position, e.pointerId});
    }
    void onPointerClick(const PointerEvent& e) override {
        hits_.push_back({"click", e.position, e.pointerId});
    }

  private:
    std::vector<Hit>& hits_;
};

/// A 540 x 960 window (half the canvas) and an engine with a 200 x 200 target at the centre.
class Pump : public ::testing::Test {
  protected:
    // A fatal assertion here makes GoogleTest skip the test body, so the tests use render and
    // engine without checking them.
    void SetUp() override {
        ASSERT_TRUE(ctx.ok()) << ctx.error();
        std::string error;
        render = SdlRenderBackend::createWindowed("test", 540, 960, error);
        ASSERT_TRUE(render) << error;
        // Flushing drops only events already in the queue, so the window's pending ones are
        // gathered first; otherwise they could turn up among a test's own events.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
        engine = std::make_unique<Engine>(EngineConfig{dir.path(), "", true}, audio, render.get(),
                                          services::Services{});
        engine->log().echoLevel = Log::Silent;
        Object* o = engine->createRoot("Target");
        // The collider reaches 100 design units each way from the centre. At half scale that is x
        // 220..320 and y 430..530 in window pixels.
        o->addComponent<BoxCollider>()->size = {200, 200};
        o->addComponent<Target>(hits);
        engine->addFocusListener([this](bool background) { focus.push_back(background); });
    }

    // Takes the event by value because SDL_PushEvent wants a non-const pointer. It returns 1 only
    // when the event was queued; 0 means an event filter dropped it.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                                 Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, where mouse events use
    // pixels.
    static SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.fingerId = id;
        return e;
    }
    static SDL_Event windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    /// One frame: the pump's events, then the engine's step.
    bool frame() {
        // Polling comes first so that events pushed by the test reach the engine before this
        // frame's step. The step still runs when poll reports quit.
        const bool running = pump.poll(*engine, render.get());
        engine->step();
        return running;
    }
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.what);
        return out;
    }

    // Members are destroyed in reverse order, so the engine goes before the backend whose raw
    // pointer it holds, and the SDL context outlasts both.
    SdlContext ctx{true, false};
    TempDir dir;
    HeadlessAudio audio;
    std::unique_ptr<SdlRenderBackend> render;
    std::unique_ptr<Engine> engine;
    SdlEventPump pump;
    std::vector<Hit> hits;
    std::vector<bool> focus;
};

TEST_F(Pump, MouseClickReachesTheObjectUnderItInDesignCoordinates) {
    // The canvas is 1080 x 1920 with its origin in the middle and y up, so x is (290 - 270) * 2 =
    // 40 and y is (480 - 460) * 2 = 40.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 290, 460));  // design (40, 40)
    push(mouseButton(SDL_MOUSEBUTTONUP, 290, 460));
    EXPECT_TRUE(frame());
    ASSERT_EQ(kinds(), (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(hits[0].position, (Vec2{40, 40}));
    EXPECT_EQ(hits[0].pointerId, 0);
}

TEST_F(Pump, MouseOutsideTheTargetMisses) {
    // Maps to design (-500, 920), far beyond the target's 100 units.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 20, 20));
    push(mouseButton(SDL_MOUSEBUTTONUP, 20, 20));
    frame();
    EXPECT_TRUE(hits.empty());
}

// Every press lands on the target's centre, so only the button or the source of the event can
// explain a miss. SDL_TOUCH_MOUSEID marks mouse events that SDL derives from touches; counting
// them would report one tap twice, as finger and as mouse.
TEST_F(Pump, OnlyTheLeftButtonOfARealMouseCounts) {
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_RIGHT));
    push(mouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_BUTTON_RIGHT));
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    push(mouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    frame();
    EXPECT_TRUE(hits.empty());
}

TEST_F(Pump, FingersTapWithTheirOwnPointerIds) {
    push(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 0));
    push(finger(SDL_FINGERUP, 0.5f, 0.5f, 0));
    frame();
    ASSERT_EQ(kinds(), (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(hits[0].position, (Vec2{0, 0}));
    // Finger 0 becomes pointer 1, which keeps it apart from the mouse, whose pointer is 0.
    EXPECT_EQ(hits[0].pointerId, 1);

    hits.clear();
    push(finger(SDL_FINGERDOWN, 0.05f, 0.05f, 3));  // outside the target
    push(finger(SDL_FINGERUP, 0.05f, 0.05f, 3));
    frame();
    EXPECT_TRUE(hits.empty());
}

// The listener gets true on entering the background and false on leaving it. Four events arrive
// but only two change the state, so exactly {true, false} is expected.
TEST_F(Pump, MinimiseAndRestoreReportFocusChangesOnce) {
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    push(bg);  // already in the background
    frame();
    EXPECT_TRUE(pump.inBackground());
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    frame();
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));  // restoring a maximised window: no change
    frame();
    EXPECT_EQ(focus, (std::vector<bool>{true, false}));
    EXPECT_FALSE(pump.inBackground());
}

TEST_F(Pump, QuitEndsTheLoop) {
    EXPECT_TRUE(frame());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(frame());
}

TEST_F(Pump, ResizeChangesTheMapping) {
    // The wider window keeps the scale at one half but moves the canvas centre to x 540. Under the
    // old mapping, x 560 would be design 580 and miss the target.
    SDL_SetWindowSize(render->window(), 1080, 960);
    push(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 540 + 20, 480 - 20));  // canvas now at x 270..810
    push(mouseButton(SDL_MOUSEBUTTONUP, 540 + 20, 480 - 20));
    frame();
    EXPECT_EQ(render->outputSize(), (Vec2{1080, 960}));
    ASSERT_EQ(kinds(), (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(hits[0].position, (Vec2{40, 40}));
}

TEST_F(Pump, F12SavesNumberedScreenshotsIntoTheScreenshotFolderAndSaysSo) {
    const std::string folder = dir.file("pictures/Midnight Ward");  // made on the first F12
    pump.setScreenshotDir(folder);
    std::vector<std::pair<std::string, bool>> heard;
    pump.onScreenshot = [&](const std::string& file, bool saved) {
        heard.emplace_back(file, saved);
    };
    // Finishes a frame before the first key press, because a screenshot is refused while nothing
    // has been drawn.
    render->beginFrame();
    render->endFrame();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F12;
    push(key);
    frame();
    // Takes number 2 between the two key presses, so the second shot must skip to 3 and leave this
    // file's content alone.
    dir.write("pictures/Midnight Ward/midnight-ward-2.png", "taken earlier");
    push(key);
    frame();
    // The picture has the canvas width of 1080, not the window's 540.
    EXPECT_EQ(Picture(folder + "/midnight-ward-1.png").width(), 1080);
    EXPECT_EQ(dir.read("pictures/Midnight Ward/midnight-ward-2.png"), "taken earlier");
    EXPECT_EQ(Picture(folder + "/midnight-ward-3.png").width(), 1080);
    const std::vector<std::pair<std::string, bool>> want = {
        {folder + "/midnight-ward-1.png", true}, {folder + "/midnight-ward-3.png", true}};
    EXPECT_EQ(heard, want);
}

TEST_F(Pump, F12WithoutAScreenshotFolderWritesNothingAnywhere) {
    const auto before = std::filesystem::current_path();
    // A file written under a relative path would land in the working directory, so that is pointed
    // at the empty temporary folder, where it would be noticed.
    std::filesystem::current_path(dir.path());
    render->beginFrame();
    render->endFrame();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F12;
    push(key);
    frame();
    // The working directory belongs to the whole process, so it is put back before the check and
    // later tests are unaffected.
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace rt::sdl::test
