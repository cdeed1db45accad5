// Layout templates and scenes: JSON trees of objects built from a small assets folder.
#include "runtime/Templates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/Animator.h"
#include "runtime/BoxCollider.h"
#include "runtime/Button.h"
#include "runtime/Label.h"
#include "runtime/SpriteAtlas.h"
#include "runtime/SpriteRenderer.h"
#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// A registered component that keeps its template fields and counts its hooks.
class Ctl : public Behaviour {
  public:
    int speed = 0;
    std::string label;
    // Tells a tree that was merely built from one that went live: `build` leaves it at 0,
    // `instantiate` brings it to 1 on an active object.
    int awakes = 0;
    // Holds the argument of each press in call order, without the operation's name: a click on
    // `Ctl.Press:ok` adds "ok".
    std::vector<std::string> presses;
    void awake() override { ++awakes; }
};

/// A registered component that takes no fields.
class Bare : public Behaviour {};

// Registers the types and the one-sprite atlas that the JSON in the tests refers to. Names such as
// `Ctl.Press` and `Images/Test/dot` resolve because the constructor has put them in place before
// the test body writes and builds its own files.
class TemplatesTest : public EngineTest {
  protected:
    TemplatesTest() {
        // The list gives the allowed keys and the kind of each, and it is checked apart from the
        // factory: `speed` as "fast" or a key `sped` refuses the template. The factory can
        // therefore read with plain defaults. A new field has to be added in both places.
        engine.types().add<Ctl>("Ctl", {{"speed", Field::Int}, {"label", Field::Text}},
                                [](Ctl& c, const Json& j) {
                                    c.speed = j.value("speed", 0);
                                    c.label = j.value("label", std::string());
                                });
        // The operation receives a plain `Component&`. The cast relies on being called for the
        // type it was registered under, here "Ctl"; a component of an unrelated type would make it
        // undefined behaviour.
        engine.types().addOperation("Ctl", "Press", [](Component& c, const std::string& arg) {
            static_cast<Ctl&>(c).presses.push_back(arg);
        });
        // Two design pixels per picture pixel: a 4 x 2 picture is a 2 x 1 sprite. Textures load
        // lazily, so no page picture is needed without a renderer.
        dir.write("Images/Test.atlas.json", R"({"pages": ["Test.0.png"], "density": 2,
            "sprites": [{"name": "dot.png", "page": 0, "x": 0, "y": 0, "w": 4, "h": 2}]})");
    }
    Templates& templates() { return engine.templates(); }
    Log& log() { return engine.log(); }
    // Records the child's name when it is absent. `ASSERT_NE` works only in functions that return
    // void, so after a failure the test goes on and the caller receives the null pointer.
    Object* builtChild(const Object::Ptr& root, const char* name) {
        Object* o = root->find(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
};

// The `name` at the root of a template file gives way to the last part of the path, while names of
// children are kept. A lookup by path has to include the suffix, as in `Detail_Safe(Clone)/Dial`.
TEST_F(TemplatesTest, TheRootIsNamedAfterTheFileAndInstantiateAppendsCloneWithoutASpace) {
    dir.write("Prefabs/Room3/Detail_Safe.json",
              R"({"name": "SomethingElse", "children": [{"name": "Dial"}]})");
    auto built = templates().build("Prefabs/Room3/Detail_Safe");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->name(), "Detail_Safe");
    Object* parent = root("Canvas");
    Object* inst = templates().instantiate("Prefabs/Room3/Detail_Safe", *parent);
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(inst->name(), "Detail_Safe(Clone)");
    EXPECT_EQ(inst->parent(), parent);
    EXPECT_EQ(parent->find("Detail_Safe(Clone)/Dial")->name(), "Dial");
}

// `build` returns a tree whose components have not run `awake`; `instantiate` attaches a tree to a
// parent and runs it. The child `Off` shows that an inactive object is left out, so its
// component's count stays at 0.
TEST_F(TemplatesTest, BuildingRunsNoHookAndInstantiatingMakesTheTreeLive) {
    dir.write("Prefabs/Part.json", R"({"pos": [9, 8], "components": [{"type": "Ctl"}],
        "children": [{"name": "Off", "active": false, "components": [{"type": "Ctl"}]}]})");
    auto built = templates().build("Prefabs/Part");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->getComponent<Ctl>()->awakes, 0);
    Object* inst = templates().instantiate("Prefabs/Part", *root("Canvas"));
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(inst->getComponent<Ctl>()->awakes, 1);
    EXPECT_EQ(inst->find("Off")->getComponent<Ctl>()->awakes, 0);
    EXPECT_FALSE(inst->find("Off")->activeSelf());
    EXPECT_EQ(inst->transform().position, (Vec3{9, 8, 0}))
        << "the template's local placement is kept";
}

// Spreads the node keys over named children and covers both the short and the long form of
// `sprite`, `text` and `button`. A new node key needs a child here and a check that its value
// arrived.
TEST_F(TemplatesTest, EveryFieldOfANodeIsApplied) {
    dir.write("Prefabs/All.json", R"({
        "pos": [10, 20, 3], "rot": 45, "scale": 2, "unit": 100, "sortOrder": 5,
        "children": [
          {"name": "Pic", "sprite": "Images/Test/dot"},
          {"name": "Pic2", "sprite": {"sprite": "Images/Test/dot", "size": [30, 40], "ppu": 100,
                                      "pivot": [0, 1], "color": "#ff000080"}},
          {"name": "Ui", "image": "Images/Test/dot", "color": "#00ff00"},
          {"name": "Box", "rect": {"size": [5, 6], "color": "#0000ff"}},
          {"name": "Caption", "text": {"text": "こんにちは", "font": "Gothic", "size": 30, "box": [400, 100],
                                       "align": "left", "valign": "top", "lineSpacing": 1.5, "color": "#112233"}},
          {"name": "Plain", "text": "hi"},
          {"name": "Hit", "collider": {"size": [7, 8], "offset": [1, 2]}},
          {"name": "Btn", "image": "Images/Test/dot", "button": {"onClick": "Ctl.Press"}},
          {"name": "Btn2", "button": "Ctl.Press:7"},
          {"name": "Anim", "animation": {"play": "Idle", "clips": [{"name": "Idle", "loop": true,
              "tracks": [{"property": "alpha", "keys": [[0, 1], [1, 0]]}]}]}},
          {"name": "Custom", "scale": [1, -1], "components": [{"type": "Ctl", "speed": 3, "label": "x"}]},
          {"name": "Off", "active": false}
        ]})");
    // The second build is made from what the first one read: the same, and objects of its own.
    Object::Ptr first;
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build == 0 ? "first build" : "built again");
        auto r = templates().build("Prefabs/All");
        ASSERT_NE(r, nullptr);
        if (build == 0) {
            // Keeps the first tree alive during the second pass. Were it freed, the new `Caption`
            // could land at the old address, and comparing the two pointers would prove nothing.
            first = r;
        } else {
            EXPECT_NE(r->find("Caption"), first->find("Caption"));
        }
        EXPECT_EQ(r->transform().position, (Vec3{10, 20, 3}));
        EXPECT_EQ(r->transform().rotation, 45);
        EXPECT_EQ(r->transform().scale, (Vec2{2, 2}));
        EXPECT_EQ(r->unit(), 100);
        EXPECT_EQ(r->sortOrder(), 5);
        std::vector<std::string> order;
        for (auto& c : r->children()) order.push_back(c->name());
        EXPECT_THAT(order, ElementsAre("Pic", "Pic2", "Ui", "Box", "Caption", "Plain", "Hit", "Btn",
                                       "Btn2", "Anim", "Custom", "Off"));

        auto* pic = builtChild(r, "Pic")->getComponent<SpriteRenderer>();
        ASSERT_NE(pic, nullptr);
        ASSERT_NE(pic->sprite, nullptr);
        EXPECT_EQ(pic->sprite->name, "dot");
        EXPECT_EQ(pic->nativeSize(), (Vec2{2, 1}));

        auto* pic2 = builtChild(r, "Pic2")->getComponent<SpriteRenderer>();
        EXPECT_EQ(pic2->size, (Vec2{30, 40}));
        EXPECT_EQ(pic2->pixelsPerUnit, 100);
        EXPECT_EQ(pic2->pivot, (Vec2{0, 1}));
        // Eight hex digits carry alpha in the last pair: 0x80 is 128, so alpha is 128 / 255, about
        // 0.5. With six digits, as for `Ui` and `Box`, alpha is 1.
        EXPECT_FLOAT_EQ(pic2->color.r, 1);
        EXPECT_FLOAT_EQ(pic2->color.a, 128 / 255.f);

        auto* ui = builtChild(r, "Ui")->getComponent<SpriteRenderer>();
        // The lookup by `SpriteRenderer` also finds an `Image`, so only the cast can tell the two
        // apart.
        EXPECT_NE(dynamic_cast<Image*>(ui), nullptr) << "\"image\" makes a UI image";
        EXPECT_EQ(ui->color, (Color{0, 1, 0, 1}));

        auto* box = builtChild(r, "Box")->getComponent<SpriteRenderer>();
        EXPECT_EQ(box->sprite, nullptr);
        EXPECT_EQ(box->size, (Vec2{5, 6}));
        EXPECT_EQ(box->color, (Color{0, 0, 1, 1}));

        auto* caption = builtChild(r, "Caption")->getComponent<Label>();
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text, "こんにちは");
        EXPECT_EQ(caption->font, "Gothic");
        EXPECT_EQ(caption->fontSize, 30);
        EXPECT_EQ(caption->box, (Vec2{400, 100}));
        EXPECT_EQ(caption->hAlign, Label::HAlign::Left);
        EXPECT_EQ(caption->vAlign, Label::VAlign::Top);
        EXPECT_EQ(caption->lineSpacing, 1.5f);
        EXPECT_FLOAT_EQ(caption->color.b, 0x33 / 255.f);
        EXPECT_EQ(builtChild(r, "Plain")->getComponent<Label>()->text, "hi");

        auto* hit = builtChild(r, "Hit")->getComponent<BoxCollider>();
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->size, (Vec2{7, 8}));
        EXPECT_EQ(hit->offset, (Vec2{1, 2}));

        // The long and the short form fill the same field, and the text is stored whole: after
        // building, the argument `:7` is still attached to the operation's name.
        EXPECT_EQ(builtChild(r, "Btn")->getComponent<Button>()->onClickOperation, "Ctl.Press");
        EXPECT_EQ(builtChild(r, "Btn2")->getComponent<Button>()->onClickOperation, "Ctl.Press:7");

        auto* anim = builtChild(r, "Anim")->getComponent<Animator>();
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->autoPlay, "Idle");
        ASSERT_EQ(anim->clips.size(), 1u);
        EXPECT_TRUE(anim->clips[0].loop);
        // The clip gives no `length`; its last key stands at time 1, and 1 is what comes out.
        EXPECT_EQ(anim->clips[0].length, 1);

        Object* custom = builtChild(r, "Custom");
        EXPECT_EQ(custom->transform().scale, (Vec2{1, -1}));
        auto* ctl = custom->getComponent<Ctl>();
        ASSERT_NE(ctl, nullptr);
        EXPECT_EQ(ctl->speed, 3) << "the factory receives the component's fields";
        EXPECT_EQ(ctl->label, "x");
        EXPECT_EQ(ctl->typeName(), "Ctl");

        EXPECT_FALSE(builtChild(r, "Off")->activeSelf());
        EXPECT_TRUE(builtChild(r, "Pic")->activeSelf());
        // Changing the first build's objects changes nothing of the next one.
        caption->text = "changed";
        r->find("Custom")->transform().scale = {5, 5};
    }
}

// The including node wins for the keys it sets (`name`, `pos`) and the included file supplies the
// rest (`rot`, `components`). Children are joined rather than replaced: first those of the file,
// then those of the node, giving Bulb and Shade.
TEST_F(TemplatesTest, IncludeBuildsAnotherTemplateInPlaceWithTheIncludingNodesOverrides) {
    dir.write("Prefabs/Parts/Lamp.json", R"({"name": "Whatever", "pos": [9, 9], "rot": 30,
        "components": [{"type": "Ctl", "speed": 1}], "children": [{"name": "Bulb"}]})");
    dir.write("Prefabs/Room.json", R"({"children": [
        {"include": "Prefabs/Parts/Lamp", "name": "LeftLamp", "pos": [1, 2], "children": [{"name": "Shade"}]},
        {"include": "Prefabs/Parts/Lamp"}]})");
    // The second pass guards against an include altering what was kept of the file: if children
    // were added to a shared copy, the lamp would come back with a second Shade.
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build == 0 ? "first build" : "built again");
        auto r = templates().build("Prefabs/Room");
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->children().size(), 2u);
        Object* left = r->children()[0].get();
        EXPECT_EQ(left->name(), "LeftLamp");
        EXPECT_EQ(left->transform().position, (Vec3{1, 2, 0}));
        EXPECT_EQ(left->transform().rotation, 30)
            << "fields the include does not set come from the template";
        EXPECT_EQ(left->getComponent<Ctl>()->speed, 1);
        std::vector<std::string> kids;
        for (auto& k : left->children()) kids.push_back(k->name());
        EXPECT_THAT(kids, ElementsAre("Bulb", "Shade"));
        Object* plain = r->children()[1].get();
        EXPECT_EQ(plain->name(), "Lamp") << "an include is named after its file";
        EXPECT_EQ(plain->transform().position, (Vec3{9, 9, 0}));
    }
}

// One bad include refuses the entire template: `build` returns null instead of a tree with a gap.
// The message gives the file, then the path to the node, using the child index when the node has
// no name.
TEST_F(TemplatesTest, AnIncludeOfItselfIsStoppedAndReported) {
    dir.write("Prefabs/Loop.json", R"({"children": [{"include": "Prefabs/Loop"}]})");
    EXPECT_EQ(templates().build("Prefabs/Loop"), nullptr);
    EXPECT_TRUE(log().contains(
        "Prefabs/Loop.json: Loop/children[0]: include \"Prefabs/Loop\" includes itself"));
    // Two files that include each other, each twice: stopped at once, not after 2^64 copies.
    dir.write("Prefabs/Ping.json",
              R"({"children": [{"include": "Prefabs/Pong"}, {"include": "Prefabs/Pong"}]})");
    dir.write("Prefabs/Pong.json",
              R"({"children": [{"include": "Prefabs/Ping"}, {"include": "Prefabs/Ping"}]})");
    // Each file includes the other twice, so every level doubles the number of nodes and a limit
    // on depth alone would let the work explode. The chain Ping, Pong, Ping has to be caught at
    // its first repeat.
    EXPECT_EQ(templates().build("Prefabs/Ping"), nullptr);
    EXPECT_TRUE(log().contains("includes itself"));
}

// `validate` gathers problems instead of stopping at the first, so one call lists the unknown
// component, sprite, button operation and clip event operation. Unlike `build`, it takes the path
// with its extension.
TEST_F(TemplatesTest, ValidateReportsUnknownComponentsSpritesAndOperationsWithTheFileName) {
    dir.write("Prefabs/Bad/Broken.json", R"({"children": [
        {"name": "X", "components": [{"type": "Nope"}]},
        {"name": "Y", "sprite": "Images/Test/missing"},
        {"name": "Z", "button": "Ctl.Nothing"},
        {"name": "W", "animation": {"clips": [{"name": "c", "events": [{"time": 0, "op": "Ctl.Gone:1"}]}]}},
        {"name": "Fine", "sprite": "Images/Test/dot", "button": "Ctl.Press:2"}]})");
    const auto problems = templates().validate("Prefabs/Bad/Broken.json");
    // The exact count shows that `Fine` adds nothing. Its `Ctl.Press:2` passes because the
    // argument after the colon is not part of the name looked up.
    ASSERT_EQ(problems.size(), 4u) << ::testing::PrintToString(problems);
    for (auto& p : problems) EXPECT_THAT(p, HasSubstr("Prefabs/Bad/Broken.json"));
    EXPECT_THAT(problems, Contains(AllOf(HasSubstr("Nope"), HasSubstr("X"))));
    EXPECT_THAT(problems, Contains(AllOf(HasSubstr("Images/Test/missing"), HasSubstr("Y"))));
    EXPECT_THAT(problems, Contains(HasSubstr("Ctl.Nothing")));
    EXPECT_THAT(problems, Contains(HasSubstr("Ctl.Gone")));
}

// A problem is reported under the file that contains it, not the one that includes it. The absent
// second include is listed as well, though the first one already had a problem.
TEST_F(TemplatesTest, ValidateFindsProblemsInsideIncludesAndNamesTheIncludedFile) {
    dir.write("Prefabs/Inner.json", R"({"components": [{"type": "Nope"}]})");
    dir.write("Prefabs/Outer.json",
              R"({"children": [{"include": "Prefabs/Inner"}, {"include": "Prefabs/Absent"}]})");
    const auto problems = templates().validate("Prefabs/Outer.json");
    EXPECT_THAT(problems, Contains(AllOf(HasSubstr("Prefabs/Inner.json"), HasSubstr("Nope"))));
    EXPECT_THAT(problems, Contains(HasSubstr("Prefabs/Absent.json")));
}

TEST_F(TemplatesTest, ASoundTemplateValidatesWithoutProblems) {
    dir.write("Prefabs/Good.json", R"({"sprite": "Images/Test/dot", "button": "Ctl.Press",
        "components": [{"type": "Ctl"}], "children": [{"name": "K", "collider": {}}]})");
    EXPECT_THAT(templates().validate("Prefabs/Good.json"), IsEmpty());
}

TEST_F(TemplatesTest, AFileThatDoesNotParseIsReportedByName) {
    dir.write("Prefabs/Bad/Garbled.json", R"({"name": "Garbled", "children": [)");
    EXPECT_EQ(templates().build("Prefabs/Bad/Garbled"), nullptr);
    EXPECT_TRUE(log().contains("Prefabs/Bad/Garbled.json"));
    const auto problems = templates().validate("Prefabs/Bad/Garbled.json");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], HasSubstr("Prefabs/Bad/Garbled.json"));
    EXPECT_THAT(problems[0], HasSubstr("parse"));
}

// A missing file gives a null result and a log entry, not an exception, so callers of `build` and
// `instantiate` have to check the pointer.
TEST_F(TemplatesTest, AMissingFileIsReportedByName) {
    EXPECT_EQ(templates().build("Prefabs/Nowhere"), nullptr);
    EXPECT_TRUE(log().contains("Prefabs/Nowhere.json"));
    EXPECT_EQ(templates().instantiate("Prefabs/Nowhere", *root("Canvas")), nullptr);
}

// Fields of the wrong JSON type are found by building; the message must still say where.
TEST_F(TemplatesTest, AFieldOfTheWrongTypeIsReportedWithTheFileName) {
    // Each text is valid JSON, so parsing succeeds and the error arises later. It has to end as a
    // null result and a log entry rather than leave `build` as an exception.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"Position", R"({"children": [{"name": "Q", "pos": "left"}]})"},
        {"Rotation", R"({"rot": [1, 2]})"},
        {"ChildNotAnObject", R"({"children": [3]})"},
        {"ComponentNotAnObject", R"({"components": ["Ctl"]})"},
        {"Colour", R"({"rect": {"size": [1, 1], "color": "red"}})"},
        {"AnimationKey", R"({"animation": {"clips": [{"tracks": [{"keys": [[0]]}]}]}})"},
        {"NotAnObject", R"([1, 2])"},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string path = std::string("Prefabs/Typed/") + k.name;
        dir.write(path + ".json", k.text);
        log().clear();
        EXPECT_EQ(templates().build(path), nullptr);
        EXPECT_TRUE(log().contains(path + ".json"))
            << (log().entries().empty() ? "" : log().entries().back().text);
        const auto problems = templates().validate(path + ".json");
        ASSERT_FALSE(problems.empty());
        EXPECT_THAT(problems, Contains(HasSubstr(path + ".json")));
    }
}

// A misspelt key, a field the component does not have, or a number out of its range refuses
// the whole template, and the message says which file, which object and which key.
TEST_F(TemplatesTest, UnknownKeysAndOutOfRangeValuesAreRefusedNamingFileObjectAndKey) {
    // A type registered without a field list accepts no key of its own, so `x` is refused with a
    // message that says so.
    engine.types().add<Bare>("Plain");
    // Some numbers fail because of the type they go into: 1e20 is beyond any 64-bit integer and
    // 1e39 beyond the largest float, about 3.4e38. Others would fit and are refused by a narrower
    // range, such as a scale of 1e30, a font size of 1e9 or a unit of 0. Messages are matched as
    // substrings, so some leave out the start.
    const struct {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"MisspeltKey", R"({"children": [{"name": "Door", "postion": [1, 2]}]})",
         "Case.json: Case/Door: unknown key \"postion\""},
        {"MisspeltRectKey",
         R"({"children": [{"name": "Lamp", "rect": {"size": [1, 1], "colour": "#fff"}}]})",
         "Case/Lamp: rect: unknown key \"colour\""},
        {"MisspeltTextKey", R"({"text": {"text": "x", "colour": "#ffffff"}})",
         "Case: text: unknown key \"colour\""},
        {"MisspeltSpriteKey", R"({"sprite": {"sprite": "Images/Test/dot", "sise": [1, 1]}})",
         "Case: sprite: unknown key \"sise\""},
        {"MisspeltField", R"({"components": [{"type": "Ctl", "sped": 3}]})",
         "Case: component Ctl: unknown field \"sped\""},
        {"FieldOfATypeWithoutFields", R"({"components": [{"type": "Plain", "x": 1}]})",
         "component Plain: unknown field \"x\" (the type has no fields)"},
        {"FieldOfTheWrongKind", R"({"components": [{"type": "Ctl", "speed": "fast"}]})",
         "field \"speed\": expected a whole number"},
        {"FieldOutOfIntRange", R"({"components": [{"type": "Ctl", "speed": 1e20}]})",
         "field \"speed\": expected a whole number"},
        {"ComponentWithoutType", R"({"components": [{"speed": 1}]})",
         "components[0]: type: expected"},
        {"SortOrderTooLarge", R"({"sortOrder": 1e20})",
         "Case: sortOrder: expected a whole number from -32768 to 32767"},
        {"SortOrderFraction", R"({"sortOrder": 1.5})", "sortOrder: expected a whole number"},
        {"PositionBeyondFloat", R"({"children": [{"name": "Far", "pos": [1e39, 0]}]})",
         "Case/Far: pos: expected a number"},
        {"PositionOfFourNumbers", R"({"pos": [1, 2, 3, 4]})", "pos: expected [x, y] or [x, y, z]"},
        {"HugeRotation", R"({"rot": 1e300})", "Case: rot: expected a number"},
        {"HugeScale", R"({"scale": [1, 1e30]})", "Case: scale: expected a number"},
        {"ZeroUnit", R"({"unit": 0})", "Case: unit: expected a number"},
        {"NegativeSpriteSize", R"({"sprite": {"size": [-1, 5]}})",
         "Case: sprite: size: expected a number"},
        {"ZeroPixelsPerUnit", R"({"image": {"ppu": 0}})", "Case: image: ppu: expected a number"},
        {"HugeFontSize", R"({"text": {"text": "x", "size": 1e9}})",
         "text: size: expected a number"},
        {"UnknownAlignment", R"({"text": {"text": "x", "align": "centre"}})",
         "text: align: expected left|center|right"},
        {"FontAsAPath", R"({"text": {"text": "x", "font": "../../secret"}})",
         "text: font: expected a font's name"},
        {"ColliderOfTheWrongKind", R"({"collider": 3})", "Case: collider: expected true or"},
        {"ActiveAsANumber", R"({"active": 0})", "Case: active: expected true or false"},
        {"IncludeLeavesTheAssets", R"({"children": [{"include": "../Secret"}]})",
         "include: ../Secret.json: not a resource path inside the assets folder"},
        {"IncludeFromTheRoot", R"({"children": [{"include": "/etc/Secret"}]})",
         "not a resource path inside"},
        {"SpriteLeavesTheAssets", R"({"sprite": "Images/../../Outside/x"})",
         "Case: sprite: Images/../../Outside/x: not a resource path"},
        {"ClipMisspeltKey", R"({"animation": {"clips": [{"name": "c", "lenght": 2}]}})",
         "Case: animation: clips[0]: unknown key \"lenght\""},
        {"ClipKeyBeyondFloat",
         R"({"animation": {"clips": [{"name": "c", "tracks": [{"keys": [[0, 1e39]]}]}]}})",
         "clips[0] c: tracks[0]: keys[0]"},
        {"ClipNegativeTime",
         R"({"animation": {"clips": [{"events": [{"time": -1, "op": "Ctl.Press"}]}]}})",
         "events[0]: time: expected a number from 0 to 3600"},
        {"ClipEventWithoutOperation", R"({"animation": {"clips": [{"events": [{"time": 1}]}]}})",
         "events[0]: op: expected"},
        {"ClipUnknownProperty",
         R"({"animation": {"clips": [{"tracks": [{"property": "colour", "keys": []}]}]}})",
         "tracks[0]: property: expected position|alpha|scale|rotation|active"},
        {"AnimationMisspeltKey", R"({"animation": {"plays": "Idle"}})",
         "Case: animation: unknown key \"plays\""},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        // "Case" in a message stands for the file's own name.
        std::string message = k.message;
        // Searches from the start after each replacement, so "Case.json: Case/Door" becomes
        // "MisspeltKey.json: MisspeltKey/Door". A case name must not contain "Case" itself: the
        // inserted text would be found again and the loop would never end.
        for (size_t at = message.find("Case"); at != std::string::npos; at = message.find("Case"))
            message.replace(at, 4, k.name);
        const std::string path = std::string("Prefabs/Strict/") + k.name;
        dir.write(path + ".json", k.text);
        // The check below reads the last entry, so an old one must not be left to pass for a
        // message that was never logged.
        log().clear();
        EXPECT_EQ(templates().build(path), nullptr);
        const std::string logged = log().entries().empty() ? "" : log().entries().back().text;
        EXPECT_THAT(logged, HasSubstr(path + ".json: "));
        EXPECT_THAT(logged, HasSubstr(message));
        EXPECT_THAT(templates().validate(path + ".json"), Contains(HasSubstr(message)));
    }
}

// A scene is as strict about keys as a template, but is addressed by its bare name: `Odd` means
// `Scenes/Odd.json`. A refused scene gives an empty list, even though its `objects` are correct.
TEST_F(TemplatesTest, ASceneFileWithAnUnknownKeyIsRefusedByName) {
    dir.write("Scenes/Odd.json", R"({"scene": "Odd", "objects": [{"name": "A"}], "objets": []})");
    EXPECT_TRUE(templates().buildScene("Odd").empty());
    EXPECT_TRUE(log().contains("Scenes/Odd.json: unknown key \"objets\""));
    dir.write("Scenes/Deep.json",
              R"({"objects": [{"name": "A", "children": [{"name": "B", "rott": 3}]}]})");
    // `sceneProblem` returns the problem as text in an optional. The object path starts at A,
    // because a scene can have several root objects and none is named after the file.
    EXPECT_THAT(templates().sceneProblem("Deep"),
                ::testing::Optional(HasSubstr("Scenes/Deep.json: A/B: unknown key \"rott\"")));
    EXPECT_THAT(templates().sceneProblem("../Prefabs/Part"),
                ::testing::Optional(HasSubstr("without a folder")));
}

TEST_F(TemplatesTest, AFactoryThatRejectsAFieldIsReportedWithFileAndType) {
    struct StrictCtl : Ctl {};
    // `speed` is declared as text here, so "fast" passes the check against the field list and only
    // the factory turns it down. `build` must turn the exception into a null result and a log
    // entry.
    engine.types().add<StrictCtl>("Strict", {{"speed", Field::Text}},
                                  [](StrictCtl&, const Json& j) {
                                      if (j.value("speed", std::string()) != "slow")
                                          throw std::runtime_error("speed is slow");
                                  });
    dir.write("Prefabs/StrictOne.json",
              R"({"name": "S", "components": [{"type": "Strict", "speed": "fast"}]})");
    EXPECT_EQ(templates().build("Prefabs/StrictOne"), nullptr);
    EXPECT_TRUE(log().contains("Prefabs/StrictOne.json"));
    EXPECT_TRUE(log().contains("Strict"));
}

// A sprite that cannot be found does not refuse the template: the component stays with a null
// `sprite`, and a given size is kept. `validate` does list a missing sprite as a problem.
TEST_F(TemplatesTest, AMissingSpriteIsLoggedByNameAndTheObjectStillBuilds) {
    dir.write("Prefabs/Ghost.json", R"({"children": [{"name": "G", "sprite": "Images/Test/ghost"},
        {"name": "H", "image": {"sprite": "Images/NoAtlas/phantom", "size": [3, 3]}}]})");
    auto r = templates().build("Prefabs/Ghost");
    ASSERT_NE(r, nullptr);
    // The log names the last part of the sprite's path, once per sprite. The wording is the same
    // whether the atlas lacks the sprite (`ghost`) or there is no such atlas (`phantom`).
    EXPECT_EQ(log().count("以下のspriteが見つかりません: ghost"), 1);
    EXPECT_EQ(log().count("以下のspriteが見つかりません: phantom"), 1);
    auto* g = r->find("G")->getComponent<SpriteRenderer>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->sprite, nullptr);
    EXPECT_EQ(r->find("H")->getComponent<SpriteRenderer>()->size, (Vec2{3, 3}));
}

// An unknown type is left out and the rest of the list is still built, unlike an unknown key,
// which refuses the whole template. `validate` reports such a type as a problem.
TEST_F(TemplatesTest, AnUnknownComponentTypeIsLoggedAndSkippedAtBuildTime) {
    dir.write("Prefabs/Odd.json",
              R"({"components": [{"type": "Nope"}, {"type": "Ctl", "speed": 2}]})");
    auto r = templates().build("Prefabs/Odd");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->components().size(), 1u);
    EXPECT_EQ(r->getComponent<Ctl>()->speed, 2);
    EXPECT_TRUE(log().contains("Nope"));
}

TEST_F(TemplatesTest, AButtonFromATemplateCallsItsNamedOperation) {
    dir.write("Prefabs/Panel.json", R"({"components": [{"type": "Ctl"}],
        "children": [{"name": "Ok", "image": {"size": [10, 10]}, "button": "Ctl.Press:ok"}]})");
    Object* panel = templates().instantiate("Prefabs/Panel", *root("Canvas"));
    ASSERT_NE(panel, nullptr);
    engine.step();
    // `Ok` has no `Ctl` of its own, so the operation has to reach the one on its parent. Of
    // `Ctl.Press:ok` only the text after the colon is passed on as the argument.
    panel->find("Ok")->getComponent<Button>()->click();
    EXPECT_THAT(panel->getComponent<Ctl>()->presses, ElementsAre("ok"));
}

TEST_F(TemplatesTest, ASceneFileBuildsItsRootObjects) {
    dir.write(
        "Scenes/TitleScene.json",
        R"({"objects": [{"name": "Canvas", "sortOrder": 2, "children": [{"name": "Logo"}]}, {"name": "Manager"}]})");
    // Returns one entry per element of `objects`, in file order and with the names given there.
    auto roots = templates().buildScene("TitleScene");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "Canvas");
    EXPECT_EQ(roots[0]->sortOrder(), 2);
    EXPECT_NE(roots[0]->find("Logo"), nullptr);
    EXPECT_EQ(roots[1]->name(), "Manager");
    EXPECT_THAT(templates().validate("Scenes/TitleScene.json"), IsEmpty());
    // A scene without a file gives the same empty list as a refused one, so the log is what tells
    // the cause.
    EXPECT_TRUE(templates().buildScene("Missing").empty());
    EXPECT_TRUE(log().contains("Missing"));
}

TEST_F(TemplatesTest, TheAtlasDropsExtensionsAndScalesByItsDensity) {
    auto atlas = engine.resources().atlas("Images/Test");
    ASSERT_NE(atlas, nullptr);
    // Two failed lookups would compare equal as well; the null check that follows rules that out.
    EXPECT_EQ(atlas->find("dot.png"), atlas->find("dot"));
    ASSERT_NE(atlas->find("dot"), nullptr);
    // `size` is already divided by the density of 2, while `src` still counts picture pixels, so
    // the widths are 2 and 4 for the same sprite.
    EXPECT_EQ(atlas->find("dot")->size, (Vec2{2, 1}));
    EXPECT_EQ(atlas->find("dot")->src.w, 4);
    EXPECT_EQ(engine.resources().atlas("Images/None"), nullptr);
    // The atlas is taken from the part of the path before the sprite's name, so a bare `dot` finds
    // nothing, though `Images/Test/dot` exists.
    EXPECT_EQ(engine.resources().sprite("dot"), nullptr) << "a sprite path names its atlas";
}

}  // namespace
}  // namespace rt::test
