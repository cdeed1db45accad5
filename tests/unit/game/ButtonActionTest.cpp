/*
 * Checks which effects ButtonAction attaches to an object and what they do to its scale or
 * picture. The effect follows actionType: 0 shrinks and clicks, 1 and 2 swap the picture, and the
 * other values tried install nothing. Button() builds the object, then Press() and Release() call
 * MainAction on the press and release components directly, so no pointer or hit test is involved.
 * Each test that presses lets 20 frames pass first.
 */
#include "game/ButtonAction.h"

#include <gtest/gtest.h>

#include "core/OnPointerPressEvent.h"
#include "core/OnPointerUpEvent.h"
#include "runtime/SpriteRenderer.h"
#include "tests/unit/game/GameSceneFixture.h"

namespace game::test {
namespace {

class PressEffects : public GameScene {
  protected:
    void SetUp() override { Start(); }
    // A button laid out as a template would: picture first, then the effect.
    rt::Object& Button(int type, float scale, int number = 0,
                       const char* sprite = "DetailDial_Button") {
        auto obj = rt::Object::create("Pressable");
        auto* sr = obj->addComponent<rt::SpriteRenderer>();
        sr->sprite = GameManager::atlasSprite1->GetSprite(sprite);
        sr->pixelsPerUnit = scale;
        obj->transform().scale = {scale, scale};
        // The fields are set before the component wakes, as the template loader does.
        auto* b = obj->addComponent<ButtonAction>();
        b->actionType = type;
        b->scale = scale;
        b->button = number;
        // The engine holds the object from here on, which keeps the returned reference valid after
        // obj goes out of scope.
        h.engine().addRoot(obj);
        return *obj;
    }
    std::string SpriteOf(rt::Object& o) {
        auto* sr = o.getComponent<rt::SpriteRenderer>();
        return sr && sr->sprite ? sr->sprite->name : "";
    }
    // The component has to exist, since a null result is dereferenced here; tests of buttons
    // without an effect check for null instead of pressing.
    void Press(rt::Object& o) { o.getComponent<OnPointerPressEvent>()->MainAction(); }
    void Release(rt::Object& o) { o.getComponent<OnPointerUpEvent>()->MainAction(); }
};

TEST_F(PressEffects, TypeZeroShrinksByTenAndClicks) {
    rt::Object& b = Button(0, 100);
    h.Step(20);
    // Drops sounds started while the scene came up, so that front() is the first sound of the
    // press.
    h.audio.clearStarts();
    Press(b);
    h.Step(15);
    EXPECT_NEAR(b.transform().scale.x, 90, 1e-3);
    EXPECT_NEAR(b.transform().scale.y, 90, 1e-3);
    ASSERT_FALSE(h.audio.starts().empty());
    EXPECT_EQ(h.audio.starts().front().clip, "pyoko");
    Release(b);
    h.Step(15);
    EXPECT_NEAR(b.transform().scale.x, 100, 1e-3);
}

TEST_F(PressEffects, TypeOneSwapsTheKeyPicture) {
    rt::Object& b = Button(1, 1);
    h.Step(20);
    Press(b);
    // No step in between: the picture changes inside the press itself, while the shrink above is
    // given frames to run.
    EXPECT_EQ(SpriteOf(b), "DetailDial_ButtonPush");
    Release(b);
    EXPECT_EQ(SpriteOf(b), "DetailDial_Button");
    // Four frames are far below a second, so a one-second guard would swallow the next press.
    h.Step(4);
    Press(b);  // keys repeat: no one-second guard
    EXPECT_EQ(SpriteOf(b), "DetailDial_ButtonPush");
}

TEST_F(PressEffects, TypeTwoNeedsBothColouredButtonsWhenCreated) {
    rt::Object& before = Button(2, 1, 3, "DetailRightBoxQuest_Button3");
    EXPECT_EQ(before.getComponent<OnPointerPressEvent>(), nullptr)
        << "no effect before both are fitted";
    UserData::SetFlag("UseItemButtonRed", true);
    UserData::SetFlag("UseItemButtonGreen", true);
    EXPECT_EQ(before.getComponent<OnPointerPressEvent>(), nullptr) << "only a new layout gets it";
    // Same arguments as the first button; only the two flags have changed since.
    rt::Object& after = Button(2, 1, 3, "DetailRightBoxQuest_Button3");
    h.Step(20);
    Press(after);
    EXPECT_EQ(SpriteOf(after), "DetailRightBoxQuest_Button3Push");
    Release(after);
    EXPECT_EQ(SpriteOf(after), "DetailRightBoxQuest_Button3");
}

TEST_F(PressEffects, AReleaseIsNeverRefusedSoNoButtonStaysPressed) {
    UserData::SetFlag("UseItemButtonRed", true);
    UserData::SetFlag("UseItemButtonGreen", true);
    rt::Object& pushed = Button(2, 1, 3, "DetailRightBoxQuest_Button3");
    rt::Object& shrunk = Button(0, 100);
    h.Step(20);
    for (rt::Object* b : {&pushed, &shrunk}) Press(*b);
    h.Step(18);  // held for 0.3 s
    for (rt::Object* b : {&pushed, &shrunk}) Release(*b);
    // 18 + 44 = 62 frames, about 1.03 s after the first press but only 0.73 s after the release. A
    // one-second guard on releases would refuse the second release and leave the button pressed.
    h.Step(44);  // just over a second after the first press, well within one of the release
    for (rt::Object* b : {&pushed, &shrunk}) {
        Press(*b);
        Release(*b);
    }
    h.Step(20);
    EXPECT_EQ(SpriteOf(pushed), "DetailRightBoxQuest_Button3");
    EXPECT_NEAR(shrunk.transform().scale.x, 100, 1e-3);
}

TEST_F(PressEffects, OtherTypesInstallNothing) {
    for (int type : {4, 7, -1}) {
        rt::Object& b = Button(type, 1);
        // Both halves are checked, because a release effect without its press would be as wrong as
        // the reverse.
        EXPECT_EQ(b.getComponent<OnPointerPressEvent>(), nullptr) << type;
        EXPECT_EQ(b.getComponent<OnPointerUpEvent>(), nullptr) << type;
    }
}

}  // namespace
}  // namespace game::test
