// The scene tree: finding objects, paths, sibling order, parenting and world placement.
#include "runtime/Object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::test {
namespace {

// Builds a small fixed scene for each test and checks lookup, ordering, reparenting and activity
// against it. Two objects share the name Twin at different depths, so a lookup's result reveals
// its search order. Tests that move or detach objects change only their own copy of the tree.
// World placement is checked separately at the end, on an engine of its own.
class ObjectTree : public EngineTest {
  public:
    // Root
    // ├─ A
    // │  ├─ B
    // │  │  └─ C
    // │  └─ Twin        (the first "Twin", depth 2)
    // ├─ Twin           (depth 1, after A's subtree)
    // └─ D
    ObjectTree() {
        top = root("Root");
        a = child(*top, "A");
        b = child(*a, "B");
        c = child(*b, "C");
        deepTwin = child(*a, "Twin");
        shallowTwin = child(*top, "Twin");
        d = child(*top, "D");
    }
    // Plain pointers for comparing; ownership lies with the parents' shared pointers, so they hold
    // only while the objects live.
    Object *top, *a, *b, *c, *deepTwin, *shallowTwin, *d;
};

TEST_F(ObjectTree, FindFollowsASlashSeparatedPathOfDirectChildren) {
    const struct {
        const char* path;
        // A pointer to member names the expected field, and this->* below reads it from the
        // running fixture.
        Object* ObjectTree::*expected;
    } cases[] = {
        {"A", &ObjectTree::a},
        {"A/B", &ObjectTree::b},
        {"A/B/C", &ObjectTree::c},
        {"A/Twin", &ObjectTree::deepTwin},
        {"Twin", &ObjectTree::shallowTwin},
        {"D", &ObjectTree::d},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.path);
        EXPECT_EQ(top->find(k.path), this->*k.expected);
    }
}

TEST_F(ObjectTree, FindAnswersNullForPathsThatDoNotExist) {
    // "B" and "C" exist, but deeper than a direct child. "A//B" and "/A" contain an empty step,
    // which is not skipped, and "a" shows that case matters.
    for (const char* path : {"B", "C", "A/C", "A/B/C/D", "X", "A/X/C", "A//B", "/A", "a"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(top->find(path), nullptr);
    }
}

TEST_F(ObjectTree, FindWithAnEmptyPathIsTheObjectItself) {
    EXPECT_EQ(a->find(""), a);
}

TEST_F(ObjectTree, FindDeepSearchesDepthFirstWithEachObjectBeforeItsChildren) {
    EXPECT_EQ(top->findDeep("C"), c);
    // A's whole subtree is searched before A's next sibling, so the deeper Twin wins over the
    // shallower one.
    EXPECT_EQ(top->findDeep("Twin"), deepTwin);
    EXPECT_EQ(top->findDeep("D"), d);
    EXPECT_EQ(top->findDeep("Root"), nullptr) << "only descendants";
    EXPECT_EQ(b->findDeep("Twin"), nullptr);
}

TEST_F(ObjectTree, PathStartsAtTheRootBelowTheWorld) {
    EXPECT_EQ(c->path(), "Root/A/B/C");
    EXPECT_EQ(top->path(), "Root");
}

TEST_F(ObjectTree, SiblingIndexAndInsertAtAnIndex) {
    EXPECT_EQ(shallowTwin->siblingIndex(), 1);
    auto e = Object::create("E");
    top->addChild(e, 0);
    EXPECT_EQ(e->siblingIndex(), 0);
    EXPECT_EQ(a->siblingIndex(), 1);
    // Without an index the object goes last. The count stays at four (A, Twin, D, E), so the move
    // leaves no second entry behind.
    top->addChild(e);  // moving within the same parent appends it
    EXPECT_EQ(top->children().back().get(), e.get());
    EXPECT_EQ(top->children().size(), 4u);
}

TEST_F(ObjectTree, AddChildMovesTheObjectFromItsPreviousParent) {
    d->addChild(b->shared_from_this());
    EXPECT_EQ(b->parent(), d);
    EXPECT_EQ(a->find("B"), nullptr);
    EXPECT_EQ(top->find("D/B/C"), c);
}

TEST_F(ObjectTree, AnObjectCannotBecomeAChildOfItselfOrOfItsDescendants) {
    // Both calls must leave the tree unchanged: accepting either would make a cycle, and shared
    // pointers in a cycle never free their objects.
    b->addChild(b->shared_from_this());
    c->addChild(a->shared_from_this());
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(a->parent(), top);
    EXPECT_EQ(top->find("A/B/C"), c);
    EXPECT_TRUE(c->children().empty());
}

TEST_F(ObjectTree, DetachHandsBackTheOnlyOwnerAndLeavesTheWorld) {
    // The returned pointer has to be kept, because the parent no longer owns b; c stays alive
    // through b.
    Object::Ptr held = b->detach();
    EXPECT_EQ(held->parent(), nullptr);
    EXPECT_FALSE(held->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_EQ(held->engine(), nullptr);
    EXPECT_EQ(a->engine(), &engine);
}

TEST_F(ObjectTree, ActiveInHierarchyNeedsEveryAncestorActive) {
    a->setActive(false);
    // A child's own flag is untouched by its parent, so reactivating a restores c without visiting
    // it.
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(d->activeInHierarchy());
    a->setActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST(ObjectPlacement, WorldMatrixAppliesRotationScaleAndTheParentsUnit) {
    HeadlessAudio audio;
    TempDir dir;
    Engine engine(EngineConfig{dir.path(), "", true}, audio, nullptr, {});
    Object* parent = engine.createRoot("Parent");
    parent->transform().position = {100, 200, 0};
    parent->transform().rotation = 90;  // counter-clockwise
    parent->transform().scale = {2, 2};
    parent->setUnit(10);
    auto kid = Object::create("Kid");
    parent->addChild(kid);
    kid->transform().position = {1, 0, 5};  // 1 unit = 10 design pixels, then scaled and turned

    // The offset (1, 0) becomes (10, 0) by the unit, (20, 0) by the scale and (0, 20) by the turn;
    // adding (100, 200) gives (100, 220). The z of 5 plays no part.
    const Vec2 p = kid->worldPosition();
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(p.y, 220, 1e-3);
    // The parent's unit applies to the kid's position, not to points in its own space: (1, 0) is
    // only doubled and turned to (0, 2), giving (100, 222).
    const Vec2 corner = kid->worldMatrix().apply({1, 0});  // the kid's own local x axis
    EXPECT_NEAR(corner.x, 100, 1e-3);
    EXPECT_NEAR(corner.y, 222, 1e-3);
}

}  // namespace
}  // namespace rt::test
