// Registered component types and their named operations ("Type.Op", "Type.Op:argument").
#include "runtime/TypeRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/Button.h"
#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The calls list is the trace an operation leaves, and the tag tells one door from another.
class Door : public Behaviour {
  public:
    explicit Door(std::string tag = "") : tag(std::move(tag)) {}
    std::string tag;
    std::vector<std::string> calls;
    void open() { calls.push_back("open"); }
};

// Registered without operations, to tell an unknown operation apart from an unknown type.
class Lamp : public Behaviour {};

// Registers operations in both forms: a member function that takes no argument, and a function
// that receives the component and the text after the colon.
class TypeRegistryTest : public EngineTest {
  protected:
    TypeRegistryTest() {
        types().add<Door>("Door");
        types().add<Lamp>("Lamp");
        types().addOperation<Door>("Door", "Open", &Door::open);
        types().addOperation("Door", "Knock", [](Component& c, const std::string& arg) {
            // The cast is unchecked. It relies on the registry passing a component of the type the
            // operation was registered for.
            static_cast<Door&>(c).calls.push_back("knock " + arg);
        });
    }
    TypeRegistry& types() { return engine.types(); }
    /// Runs `op` bound at `from` and says which door answered ("" for none).
    std::string whoAnswers(Object& from, const std::string& op) {
        // An operation that can't be bound gives "<unbound>", which differs from one that is bound
        // but reaches no door.
        auto fn = types().bindOperation(from, op);
        if (!fn) return "<unbound>";
        // Empties every door's list first, so that only this call leaves a mark. All the doors are
        // read here, so none of them may have been freed yet.
        for (Door* d : doors) d->calls.clear();
        fn();
        for (Door* d : doors) {
            if (!d->calls.empty()) return d->tag;
        }
        return "";
    }
    Door* door(Object& o, const std::string& tag) {
        doors.push_back(o.addComponent<Door>(tag));
        return doors.back();
    }
    // Borrowed pointers in the order of creation. A freed door stays in the list.
    std::vector<Door*> doors;
};

TEST_F(TypeRegistryTest, AnOperationRunsOnTheNearestComponentUpTheParentsElseAnywhere) {
    // Far (Door "far")         Home (Door "home")
    //                          └─ Hall (Door "hall")
    //                             └─ Step
    Object* far = root("Far");
    door(*far, "far");
    Object* home = root("Home");
    door(*home, "home");
    Object* hall = child(*home, "Hall");
    door(*hall, "hall");
    Object* step = child(*hall, "Step");
    Object* lonely = root("Lonely");

    // The search begins at the object itself and then climbs, so Step and Hall both get "hall".
    // Far was created first, yet Home answers for itself, because the world is searched only when
    // the climb finds nothing.
    EXPECT_EQ(whoAnswers(*step, "Door.Open"), "hall");
    EXPECT_EQ(whoAnswers(*hall, "Door.Open"), "hall");
    EXPECT_EQ(whoAnswers(*home, "Door.Open"), "home");
    EXPECT_EQ(whoAnswers(*lonely, "Door.Open"), "far") << "none above: the first in the world";
}

// The text is split at the first colon only, so "a:b" arrives whole, and the dot in "1.5" is not
// taken for the one between type and operation. Without a colon the argument is empty, and an
// operation that takes none ignores it.
TEST_F(TypeRegistryTest, AnArgumentAfterAColonIsPassedToTheOperation) {
    Door* d = door(*root("Home"), "home");
    const struct {
        const char* op;
        const char* call;
    } cases[] = {{"Door.Knock:3", "knock 3"},
                 {"Door.Knock", "knock "},
                 {"Door.Knock:a:b", "knock a:b"},
                 {"Door.Knock:1.5", "knock 1.5"},
                 {"Door.Open:ignored", "open"}};
    for (auto& k : cases) {
        SCOPED_TRACE(k.op);
        d->calls.clear();
        auto fn = types().bindOperation(d->object(), k.op);
        ASSERT_TRUE(fn);
        fn();
        EXPECT_THAT(d->calls, ElementsAre(k.call));
        EXPECT_TRUE(types().hasOperation(k.op));
    }
}

// Covers an unknown operation, an unknown type, a name without a dot, an empty name and a dot with
// one side missing.
TEST_F(TypeRegistryTest, UnknownTypesAndOperationsBindToNothing) {
    Object* o = root("Home");
    door(*o, "home");
    for (const char* op : {"Door.Slam", "Window.Open", "Open", "", ".Open", "Door."}) {
        SCOPED_TRACE(op);
        EXPECT_FALSE(types().bindOperation(*o, op));
        EXPECT_FALSE(types().hasOperation(op));
    }
    EXPECT_FALSE(types().hasOperation("Lamp.Open")) << "a known type without that operation";
}

// The same bound function is called three times while the doors come and go. Binding needs only a
// known type and operation, not an existing door.
TEST_F(TypeRegistryTest, TheTargetIsLookedUpAtEachCall) {
    Object* caller = root("Caller");
    auto fn = types().bindOperation(*caller, "Door.Open");
    ASSERT_TRUE(fn);
    fn();  // no door yet: a warning, nothing else
    EXPECT_TRUE(engine.log().contains("no Door for operation Door.Open"));
    Object* first = root("First");
    Door* d1 = door(*first, "first");
    fn();
    EXPECT_THAT(d1->calls, ElementsAre("open"));
    first->destroy();
    // The step removes the destroyed object, so the next call can find only the second door.
    engine.step();
    Door* d2 = door(*root("Second"), "second");
    fn();
    EXPECT_THAT(d2->calls, ElementsAre("open"));
}

// A door exists elsewhere and the search of the world would find it, so the silence comes from the
// missing caller and not from a missing target.
TEST_F(TypeRegistryTest, AnOperationBoundAtAnObjectThatIsGoneDoesNothing) {
    Object* caller = root("Caller");
    door(*root("Elsewhere"), "elsewhere");
    auto fn = types().bindOperation(*caller, "Door.Open");
    caller->destroy();
    engine.step();
    fn();
    EXPECT_THAT(doors[0]->calls, IsEmpty());
}

TEST_F(TypeRegistryTest, ObjectsAboutToBeDestroyedAreSkippedInTheWorldSearch) {
    Object* doomed = root("Doomed");
    door(*child(*doomed, "Inner"), "doomed");
    door(*root("Alive"), "alive");
    Object* caller = root("Caller");
    // There is no step after this, so the doomed door is still in the world, ahead of the living
    // one. It sits on a child, so the mark on the parent has to count for it too.
    doomed->destroy();
    EXPECT_EQ(whoAnswers(*caller, "Door.Open"), "alive");
}

// An unknown name gives a null pointer, and a component whose type isn't registered has the empty
// name.
TEST_F(TypeRegistryTest, CreateMakesTheRegisteredTypeAndNamesIt) {
    auto c = types().create("Door", Json::object());
    ASSERT_NE(c, nullptr);
    EXPECT_NE(dynamic_cast<Door*>(c.get()), nullptr);
    EXPECT_EQ(c->typeName(), "Door");
    EXPECT_EQ(types().nameOf(*c), "Door");
    EXPECT_EQ(types().create("Nope", Json::object()), nullptr);
    EXPECT_TRUE(types().has("Lamp"));
    EXPECT_FALSE(types().has("Nope"));
    Button b;
    EXPECT_EQ(types().nameOf(b), "");
}

TEST_F(TypeRegistryTest, AButtonBindsItsOperationWhenItStarts) {
    Object* home = root("Home");
    Door* d = door(*home, "home");
    Object* knob = child(*home, "Knob");
    Button* b = knob->addComponent<Button>();
    // Set before the first step, because the button reads the name when it starts.
    b->onClickOperation = "Door.Knock:twice";
    int direct = 0;
    b->addListener([&] { ++direct; });
    engine.step();
    b->click();
    EXPECT_THAT(d->calls, ElementsAre("knock twice"));
    EXPECT_EQ(direct, 1);

    // A name that can't be bound is reported in the log when the button starts, and a click on
    // that button afterwards must do no harm.
    Button* broken = child(*home, "Broken")->addComponent<Button>();
    broken->onClickOperation = "Door.Fly";
    engine.step();
    EXPECT_TRUE(engine.log().contains("Door.Fly not found"));
    broken->click();
}

}  // namespace
}  // namespace rt::test
