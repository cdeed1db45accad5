// Drawing: what reaches the render backend, in which order and where.
#include "runtime/Renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "runtime/Label.h"
#include "runtime/RenderBackend.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLayout.h"
#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::test {
namespace {

using ::testing::ElementsAre;

/// Records every call; text is measured as the layout's approximate width, a line is `px` high.
class RecordingBackend : public RenderBackend {
  public:
    // One drawQuad() call copied out; the corners run bottom-left, bottom-right, top-right,
    // top-left.
    struct Quad {
        int texture;
        Rect src;
        Vec2 corners[4];
        Color color;
    };
    std::vector<Quad> quads;
    // requested gathers the lines asked for since the last beginFrame(), which moves them to
    // texts, so texts belongs to the frame drawn last.
    std::vector<std::string> textures, texts, requested, shots;
    int frames = 0;
    // Counts measureText() calls, by which a test sees whether a label was laid out again.
    int measures = 0;

    // Answers 4 x 4 for any file, whatever its header says, and -1 for a path with "missing" in
    // it. Handles follow the length of textures, so a test that clears that list starts again at
    // 7.
    int loadTexture(const std::string& file, int& width, int& height) override {
        textures.push_back(file);
        width = height = 4;
        // 7 for the first page, then one more for each page loaded.
        return file.find("missing") == std::string::npos ? 6 + static_cast<int>(textures.size())
                                                         : -1;
    }
    void freeTexture(int texture) override { freed.push_back(texture); }
    void prefetchTexture(const std::string& file) override { prefetched.push_back(file); }
    std::vector<std::string> prefetched;
    std::vector<int> freed;
    void beginFrame() override {
        // A frame's lines are asked for while it is collected, before it is begun.
        quads.clear();
        texts = std::move(requested);
        // A moved-from vector is valid but its contents are unspecified, so it is emptied
        // explicitly.
        requested.clear();
        ++frames;
    }
    void drawQuad(int texture, const Rect& src, const Vec2 corners[4], Color color) override {
        quads.push_back({texture, src, {corners[0], corners[1], corners[2], corners[3]}, color});
    }
    void endFrame() override {}
    bool saveScreenshot(const std::string& file) override {
        shots.push_back(file);
        return true;
    }
    int loadFont(const std::string&) override { return 1; }
    float measureText(int, float px, const std::string& utf8) override {
        ++measures;
        return TextLayout::approximateWidth(utf8, px);
    }
    // One fixed handle serves all lines; the size is the approximate width by px, so positions can
    // be worked out by hand.
    int textTexture(int, float px, const std::string& utf8, Rect& src, Vec2& size) override {
        requested.push_back(utf8);
        size = {TextLayout::approximateWidth(utf8, px), px};
        src = {0, 0, size.x, size.y};
        return 100;
    }
    float lineHeight(int, float px) override { return px; }
};

class RendererTest : public ::testing::Test {
  protected:
    // gtest builds the fixture without arguments and gets an engine that is not headless;
    // HeadlessRendererTest passes true.
    explicit RendererTest(bool headless = false)
        : engine(EngineConfig{dir.path(), "", headless}, audio, &backend, {}) {
        engine.log().echoLevel = Log::Silent;
    }
    /// A coloured rectangle whose red channel tells which one it is.
    SpriteRenderer* box(Object& o, float id, Vec2 size = {10, 10}) {
        auto* sr = o.addComponent<SpriteRenderer>();
        sr->size = size;
        sr->color = {id, 0, 0, 1};
        return sr;
    }
    // The parent keeps the child; the raw pointer is good only as long as it stays there.
    Object* child(Object& parent, const std::string& name) {
        auto o = Object::create(name);
        parent.addChild(o);
        return o.get();
    }
    std::vector<float> drawnIds() const {
        std::vector<float> out;
        for (auto& q : backend.quads) out.push_back(q.color.r);
        return out;
    }

    TempDir dir;
    HeadlessAudio audio;
    RecordingBackend backend;
    // Declared last: the engine is given audio and backend, so they have to be built before it and
    // destroyed after it.
    Engine engine;
};

TEST_F(RendererTest, DrawsLiveGraphicsRootBySortOrderThenEachObjectBeforeItsChildren) {
    Object* late = engine.createRoot("Late");
    // Created first but sorted last, so creation order alone would give the wrong result.
    late->setSortOrder(5);
    box(*late, 0.5f);
    Object* early = engine.createRoot("Early");
    box(*early, 0.1f);
    Object* kid = child(*early, "Kid");
    box(*kid, 0.2f);
    box(*child(*kid, "Grandkid"), 0.3f);
    box(*child(*early, "Second"), 0.4f);

    // Four ways not to be drawn: inactive object, disabled component, alpha 0 and no area. Any 0.9
    // in the result means one of them got through.
    box(*child(*early, "Off"), 0.9f)->object().setActive(false);
    box(*child(*early, "Disabled"), 0.9f)->setEnabled(false);
    box(*child(*early, "Clear"), 0.9f)->color.a = 0;
    box(*child(*early, "NoSize"), 0.9f, {0, 0});

    engine.step();
    EXPECT_THAT(drawnIds(), ElementsAre(0.1f, 0.2f, 0.3f, 0.4f, 0.5f));
}

TEST_F(RendererTest, ASpriteQuadFollowsPivotRotationScaleAndTheParentsUnit) {
    Object* parent = engine.createRoot("Parent");
    parent->setUnit(100);
    Object* o = child(*parent, "O");
    o->transform().position = {1, 2, 0};  // 100, 200 design pixels
    o->transform().rotation = 90;
    o->transform().scale = {2, 2};
    // The unit scales positions, not this size: 30 x 10 doubled is 60 x 20. Turned a quarter to
    // the left, the right end (60, 0) becomes (0, 60) and the top (0, 20) becomes (-20, 0); added
    // to (100, 200) these give (100, 260) and (80, 200).
    SpriteRenderer* sr = box(*o, 1, {30, 10});
    sr->pivot = {0, 0};  // the lower-left corner sits on the object's position
    engine.step();
    ASSERT_EQ(backend.quads.size(), 1u);
    const auto& q = backend.quads[0];
    EXPECT_EQ(q.texture, -1) << "no sprite: filled with the colour";
    // bottom-left, bottom-right, top-right, top-left of the local rectangle, turned a quarter
    const Vec2 expected[4] = {{100, 200}, {100, 260}, {80, 260}, {80, 200}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(q.corners[i].x, expected[i].x, 1e-3);
        EXPECT_NEAR(q.corners[i].y, expected[i].y, 1e-3);
    }
}

TEST_F(RendererTest, AtlasPagesLoadOnceFromBesideTheIndexAndAMissingPageDrawsNothing) {
    // Set.0.png exists and missing.png does not. A header is enough, since the recording backend
    // decodes nothing.
    dir.write("Images/Set.0.png", pngHeader(8, 8));
    dir.write("Images/Set.atlas.json", R"({"pages": ["Set.0.png", "missing.png"], "sprites": [
        {"name": "a", "page": 0, "x": 1, "y": 2, "w": 3, "h": 4},
        {"name": "b", "page": 1, "x": 0, "y": 0, "w": 4, "h": 4}]})");
    Object* o = engine.createRoot("O");
    // The name is the atlas path without its ending, then the sprite: a in Images/Set.atlas.json.
    o->addComponent<SpriteRenderer>()->setSprite(engine.resources().sprite("Images/Set/a"));
    Object* p = engine.createRoot("P");
    p->addComponent<SpriteRenderer>()->setSprite(engine.resources().sprite("Images/Set/b"));
    // Three frames, though one load is expected: the texture is kept between them.
    engine.runFrames(3);
    EXPECT_THAT(backend.textures, ElementsAre(dir.file("Images/Set.0.png")))
        << "a page without a PNG header is never handed to the decoder";
    ASSERT_EQ(backend.quads.size(), 1u);
    EXPECT_EQ(backend.quads[0].texture, 7);
    EXPECT_EQ(backend.quads[0].src.x, 1);
    EXPECT_EQ(backend.quads[0].src.h, 4);
}

TEST_F(RendererTest, PagesNotDrawnForAWhileAreFreedOverTheBudgetAndDecodedAgainWhenNeeded) {
    dir.write("Images/Set.0.png", pngHeader(8, 8));
    dir.write("Images/Set.1.png", pngHeader(8, 8));
    dir.write("Images/Set.atlas.json", R"({"pages": ["Set.0.png", "Set.1.png"], "sprites": [
        {"name": "a", "page": 0, "x": 0, "y": 0, "w": 4, "h": 4},
        {"name": "b", "page": 1, "x": 0, "y": 0, "w": 4, "h": 4}]})");
    Object* o = engine.createRoot("O");
    o->addComponent<SpriteRenderer>()->setSprite(engine.resources().sprite("Images/Set/a"));
    Object* p = engine.createRoot("P");
    p->addComponent<SpriteRenderer>()->setSprite(engine.resources().sprite("Images/Set/b"));
    engine.runFrames(3);
    ASSERT_EQ(backend.textures.size(), 2u);
    // Two pages of 4 x 4 pixels at 4 bytes, 128 in all: the size the backend reported counts, not
    // the 8 x 8 in the header.
    EXPECT_EQ(engine.renderer()->decodedPageBytes(), 2u * 4 * 4 * 4);

    // Within the budget nothing is freed, however long a page goes unused.
    o->setActive(false);
    engine.runFrames(static_cast<int>(Renderer::kKeepFrames) * 2);
    EXPECT_TRUE(backend.freed.empty());

    // Over it, the page no one draws goes; the one still drawn stays, even though the two
    // together are over the budget.
    engine.renderer()->setPageBudget(1);
    engine.runFrames(31);
    EXPECT_THAT(backend.freed, ElementsAre(7));
    engine.runFrames(static_cast<int>(Renderer::kKeepFrames) * 2);
    EXPECT_THAT(backend.freed, ElementsAre(7)) << "page 1 is drawn every frame";

    // Shown again, the page is decoded again and drawn with its new texture.
    o->setActive(true);
    engine.runFrames(1);
    ASSERT_EQ(backend.textures.size(), 3u);
    EXPECT_EQ(backend.textures[2], dir.file("Images/Set.0.png"));
    ASSERT_EQ(backend.quads.size(), 2u);
    // The third load gives 9, while the other page keeps its 8 and was not decoded again.
    EXPECT_EQ(backend.quads[0].texture, 9);
    EXPECT_EQ(backend.quads[1].texture, 8);
}

TEST_F(RendererTest, APageFirstShownUnderTheBlackOutIsNotWaitedForUntilItCanBeSeen) {
    // Each row is a cover over a sprite not decoded yet. A page may be put off only if the cover
    // is opaque and reaches beyond the canvas; one that is see-through, or ends at the canvas
    // edge, makes the first frame wait.
    const struct {
        const char* label;
        Vec2 size;
        float alpha;
        bool decoded;  // whether the first frame had to wait for the page
    } cases[] = {
        {"the black-out: opaque, over the whole canvas and beyond", {4000, 4000}, 1, false},
        {"fading: the room shows through", {4000, 4000}, 0.5f, true},
        {"opaque but only the canvas: a wider window's bars would show", {1080, 1920}, 1, true},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.label);
        // An atlas of its own for each case, so each starts with its page not decoded.
        const std::string set = "Set" + std::to_string(n++);
        dir.write("Images/" + set + ".0.png", pngHeader(8, 8));
        dir.write("Images/" + set + ".atlas.json", R"({"pages": [")" + set +
                                                       R"(.0.png"], "sprites": [
            {"name": "a", "page": 0, "x": 0, "y": 0, "w": 4, "h": 4}]})");
        backend.textures.clear();
        Object* room = engine.createRoot("Room");
        room->addComponent<SpriteRenderer>()->setSprite(
            engine.resources().sprite("Images/" + set + "/a"));
        Object* black = engine.createRoot("BlackOut");
        black->setSortOrder(10000);
        auto* cover = black->addComponent<SpriteRenderer>();
        cover->size = k.size;
        cover->color = Color::black(k.alpha);
        engine.runFrames(1);
        EXPECT_EQ(backend.textures.size(), k.decoded ? 1u : 0u);
        // What is sent: the cover alone, or the room's sprite under it.
        ASSERT_EQ(backend.quads.size(), k.decoded ? 2u : 1u);
        EXPECT_EQ(backend.quads.back().texture, -1);

        // Once the cover thins, the page is waited for and drawn under it.
        cover->color = Color::black(0.9f);
        // At 0.9 the first case decodes its page in this very frame; the other two already have
        // theirs and must not load it twice.
        engine.runFrames(1);
        ASSERT_EQ(backend.textures.size(), 1u);
        EXPECT_EQ(backend.textures[0], dir.file("Images/" + set + ".0.png"));
        ASSERT_EQ(backend.quads.size(), 2u);
        EXPECT_GE(backend.quads[0].texture, 7);
        // The engine is shared by all cases, so what is left visible here would add quads to the
        // next one.
        room->setActive(false);
        black->setActive(false);
    }
}

TEST_F(RendererTest, AViewsOwnPagesCanBeDecodedBeforeItIsShown) {
    // P.0.png is not among them, though Sub/Plain names it for Room3.
    for (const char* page : {"Rooms.0.png", "Rooms.1.png", "Rooms.2.png", "Sub/Other.0.png"})
        dir.write(std::string("Images/") + page, pngHeader(8, 8));
    const std::string sprite =
        R"("sprites": [{"name": "a", "page": 0, "x": 0, "y": 0, "w": 4, "h": 4}])";
    // The views table gives page numbers, counted from 0: Room3 uses Rooms.1.png and Rooms.2.png,
    // Room4 uses Rooms.0.png.
    dir.write("Images/Rooms.atlas.json",
              R"({"pages": ["Rooms.0.png", "Rooms.1.png", "Rooms.2.png"],
                  "views": {"Room3": [1, 2], "Room4": [0]}, )" +
                  sprite + "}");
    dir.write("Images/Sub/Other.atlas.json",
              R"({"pages": ["Other.0.png"], "views": {"Room4": [0]}, )" + sprite + "}");
    dir.write("Images/Sub/Plain.atlas.json",
              R"({"pages": ["P.0.png"], "views": {"Room3": [0]}, )" + sprite + "}");
    engine.renderer()->prefetchView("Room3");
    EXPECT_THAT(backend.prefetched,
                ElementsAre(dir.file("Images/Rooms.1.png"), dir.file("Images/Rooms.2.png")))
        << "only Room3's pages; Plain's page has no PNG and is left for its first draw to report";
    backend.prefetched.clear();
    engine.renderer()->prefetchView("Room9");
    EXPECT_TRUE(backend.prefetched.empty());
    EXPECT_TRUE(backend.textures.empty()) << "nothing is made a texture before it is drawn";
}

TEST_F(RendererTest, APageOnItsWayIsDrawnOnceItArrivesAndNeverReportedMissing) {
    dir.write("Images/Rooms.atlas.json", R"({"pages": ["Rooms.0.png"], "views": {"Room1": [0]},
        "sprites": [{"name": "a", "page": 0, "x": 0, "y": 0, "w": 4, "h": 4}]})");
    // Announces a file that is not there yet. This is what keeps the page from being treated as
    // missing in the frames below.
    engine.resources().expectLater({"Images/Rooms.0.png"}, {});
    engine.createRoot("O")->addComponent<SpriteRenderer>()->setSprite(
        engine.resources().sprite("Images/Rooms/a"));
    engine.renderer()->prefetchView("Room1");
    engine.runFrames(3);
    EXPECT_TRUE(backend.prefetched.empty());
    EXPECT_TRUE(backend.textures.empty());
    EXPECT_TRUE(backend.quads.empty());
    EXPECT_TRUE(engine.log().entries().empty()) << "a page on its way is not a missing page";

    dir.write("Images/Rooms.0.png", pngHeader(8, 8));
    // The file has to be in place before arrived() is called; one frame is then enough to load and
    // draw it.
    engine.resources().arrived();
    engine.runFrames(1);
    EXPECT_THAT(backend.textures, ElementsAre(dir.file("Images/Rooms.0.png")));
    EXPECT_EQ(backend.quads.size(), 1u);
}

TEST_F(RendererTest, LabelLinesAreWrappedAndPlacedByTheirAlignment) {
    // The box runs from -50 to 50 and the text block is 20 high. Centred, the line starts at -20 /
    // 2 = -10 and the block's top is at 10; at the right it starts at 50 - 20 = 30, and at the
    // bottom its top is -50 + 20 = -30.
    const struct {
        Label::HAlign h;
        Label::VAlign v;
        float firstLeft, firstTop;
    } cases[] = {
        // box 100 x 100 around the pivot, two lines of 10 px, "abcd" is 20 wide
        {Label::HAlign::Left, Label::VAlign::Top, -50, 50},
        {Label::HAlign::Center, Label::VAlign::Middle, -10, 10},
        {Label::HAlign::Right, Label::VAlign::Bottom, 30, -30},
    };
    Object* o = engine.createRoot("Text");
    auto* label = o->addComponent<Label>();
    label->text = "abcd\nあい";
    label->fontSize = 10;
    label->lineSpacing = 1;
    label->box = {100, 100};
    for (auto& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.h));
        label->hAlign = k.h;
        label->vAlign = k.v;
        engine.step();
        EXPECT_THAT(backend.texts, ElementsAre("abcd", "あい"));
        ASSERT_EQ(backend.quads.size(), 2u);
        const auto& first = backend.quads[0];
        // Corner 0 is bottom-left and gives the left edge, corner 3 is top-left and gives the top.
        EXPECT_NEAR(first.corners[0].x, k.firstLeft, 1e-3);
        EXPECT_NEAR(first.corners[3].y, k.firstTop, 1e-3);
        EXPECT_NEAR(backend.quads[1].corners[3].y, k.firstTop - 10, 1e-3)
            << "the second line one line lower";
    }
}

TEST_F(RendererTest, AWindowSendsOnlyFramesThatDifferFromTheLastOne) {
    Renderer& r = *engine.renderer();
    r.setSkipUnchanged(true);
    Object* o = engine.createRoot("O");
    SpriteRenderer* sr = box(*o, 1);
    engine.step();
    ASSERT_EQ(backend.frames, 1) << "the first frame always goes out";
    // The steps build on each other, so their order matters. Hiding the only object is sent
    // because an empty frame differs from the last one; invalidate() sends a frame although the
    // scene is the same.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool sent;
    } steps[] = {
        {"nothing changed", [] {}, false},
        {"still nothing", [] {}, false},
        {"moved", [&] { o->transform().position.x += 1; }, true},
        {"after the move", [] {}, false},
        {"colour", [&] { sr->color.g = 0.5f; }, true},
        {"hidden", [&] { o->setActive(false); }, true},
        {"still hidden", [] {}, false},
        {"uncovered window", [&] { r.invalidate(); }, true},
        {"shown again", [&] { o->setActive(true); }, true},
    };
    for (auto& s : steps) {
        SCOPED_TRACE(s.what);
        const int before = backend.frames;
        s.change();
        engine.step();
        EXPECT_EQ(r.lastFrameSent(), s.sent);
        EXPECT_EQ(backend.frames - before, s.sent ? 1 : 0);
    }
}

TEST_F(RendererTest, WithoutSkippingEveryFrameIsSent) {
    box(*engine.createRoot("O"), 1);
    // Skipping is off unless it is asked for, so three equal frames all go out.
    engine.runFrames(3);
    EXPECT_EQ(backend.frames, 3);
}

TEST_F(RendererTest, ALabelIsLaidOutOncePerTextFontSizeAndWidth) {
    Object* o = engine.createRoot("Text");
    auto* label = o->addComponent<Label>();
    label->text = "あいうえお かきくけこ さしすせそ";
    label->fontSize = 10;
    label->box = {60, 100};
    engine.step();
    const std::vector<std::string> first = backend.texts;
    EXPECT_GT(first.size(), 1u) << "wrapped";
    // The first layout costs some measuring; from here on the count must stand still until
    // something changes.
    const int measured = backend.measures;
    EXPECT_GT(measured, 0);
    engine.runFrames(5);
    EXPECT_EQ(backend.measures, measured) << "later frames reuse the lines";
    EXPECT_EQ(backend.texts, first);

    // Each entry alters one thing the cached lines depend on and keeps the earlier changes. The
    // approximate width ignores the font, so for that entry the lines stay equal and only the new
    // measuring shows that the font counts.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"text", [&] { label->text = "たちつてと なにぬねの"; }},
        {"size", [&] { label->fontSize = 12; }},
        {"width", [&] { label->box.x = 200; }},
        {"font", [&] { label->font = "Other"; }},
    };
    for (auto& c : changes) {
        SCOPED_TRACE(c.what);
        const int before = backend.measures;
        c.change();
        engine.step();
        EXPECT_GT(backend.measures, before) << "laid out again";
        // Works out the expected lines with the label's current values. It calls
        // approximateWidth() directly, so measures does not grow.
        EXPECT_EQ(backend.texts,
                  TextLayout::wrap(label->text, label->box.x, [&](const std::string& t) {
                      return TextLayout::approximateWidth(t, label->fontSize);
                  }));
    }
}

// The backend is still handed over, so a renderer exists; it just stays idle.
class HeadlessRendererTest : public RendererTest {
  protected:
    HeadlessRendererTest() : RendererTest(true) {}
};

TEST_F(HeadlessRendererTest, AHeadlessRunDrawsOnlyForAScreenshot) {
    box(*engine.createRoot("O"), 1);
    engine.runFrames(3);
    EXPECT_EQ(backend.frames, 0);
    // This only asks for the picture; the next step() draws the frame and saves it.
    ASSERT_TRUE(engine.requestScreenshot(dir.file("shot.png")));
    engine.step();
    EXPECT_EQ(backend.frames, 1);
    EXPECT_THAT(backend.shots, ElementsAre(dir.file("shot.png")));
    EXPECT_TRUE(engine.lastScreenshotOk());
    // The request is spent by one frame.
    engine.step();
    EXPECT_EQ(backend.frames, 1);
}

TEST(RendererAbsent, AScreenshotNeedsARenderer) {
    TempDir dir;
    HeadlessAudio audio;
    Engine engine(EngineConfig{dir.path(), "", true}, audio, nullptr, {});
    // Refused at once when there is no backend, so a caller does not wait for a file that will not
    // come.
    EXPECT_FALSE(engine.requestScreenshot(dir.file("shot.png")));
    EXPECT_EQ(engine.renderer(), nullptr);
}

}  // namespace
}  // namespace rt::test
