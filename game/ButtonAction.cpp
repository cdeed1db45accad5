/*
 * Gives a button its pressed and released look by registering ClickEvent handlers in awake, chosen
 * by actionType. Type 0 tweens the scale; types 1 to 3 change the picture through SetSprite, which
 * takes it from the atlases GameManager holds. The fields are read in awake, so they must be set
 * before it runs.
 */
#include "game/ButtonAction.h"

#include "core/ClickEvent.h"
#include "core/Registration.h"
#include "core/Sound.h"
#include "core/UserData.h"
#include "game/GameManager.h"
#include "runtime/Engine.h"
#include "runtime/SpriteRenderer.h"

namespace game {

// Atlas 1 means atlasSprite1 and any other number atlasSprite4. Does nothing while GameManager has
// not built the atlases, or when the object has no SpriteRenderer.
void ButtonAction::SetSprite(int atlas, const std::string& name) {
    auto* sr = object().getComponent<rt::SpriteRenderer>();
    AtlasSprite* a = atlas == 1 ? GameManager::atlasSprite1.get() : GameManager::atlasSprite4.get();
    if (!sr || !a) return;
    // The size is saved and put back, so the button stays as large as it was whatever picture it
    // gets.
    const rt::Vec2 keep = sr->size;
    sr->setSprite(a->GetSprite(name), false);
    sr->size = keep;
}

void ButtonAction::awake() {
    rt::Object& obj = object();
    switch (actionType) {
        case 0: {
            // A fixed step, not a percentage: 100 goes to 90, 50 to 40.
            const float pressed = scale - 10;
            const float normal = scale;
            ClickEvent::SetOnPressEvent(obj, [&obj, pressed, e = engine()] {
                Sound::PlaySE("pyoko", 1.0f);
                e->tweens().scale(obj, {pressed, pressed}, 0.2f);
            });
            // A release always puts the look back: the one-second guard is for presses, and a
            // refused release would leave the button shown pressed.
            ClickEvent::SetOnReleaseEvent(
                obj,
                [&obj, normal, e = engine()] {
                    e->tweens().scale(obj, {normal, normal}, 0.2f);
                },
                true);
            break;
        }
        case 1:
            // The press passes true as well, so keys pressed in quick succession are not held back
            // by the guard.
            ClickEvent::SetOnPressEvent(
                obj, [this] { SetSprite(1, "DetailDial_ButtonPush"); }, true);
            ClickEvent::SetOnReleaseEvent(
                obj, [this] { SetSprite(1, "DetailDial_Button"); }, true);
            actionType = 1;
            break;
        case 2:
            // The flags are looked at once, here. Unless both are set by now, this button gets no
            // handlers.
            if (!UserData::GetFlag("UseItemButtonRed") || !UserData::GetFlag("UseItemButtonGreen"))
                break;
            ClickEvent::SetOnPressEvent(obj, [this] {
                // With button 2 the pushed picture is "DetailRightBoxQuest_Button2Push" and the
                // released one the same name without "Push".
                SetSprite(1, "DetailRightBoxQuest_Button" + std::to_string(button) + "Push");
            });
            ClickEvent::SetOnReleaseEvent(
                obj,
                [this] { SetSprite(1, "DetailRightBoxQuest_Button" + std::to_string(button)); },
                true);
            actionType = 2;
            break;
        case 3:
            ClickEvent::SetOnPressEvent(obj,
                                        [this] { SetSprite(4, "DetailGodShelfQuest_ButtonPush"); });
            ClickEvent::SetOnReleaseEvent(
                obj, [this] { SetSprite(4, "DetailGodShelfQuest_Button"); }, true);
            actionType = 3;
            break;
        default:
            break;  // any other type gives no feedback
    }
}

}  // namespace game

// Fields left out of the scene data get the same values as the member initialisers: type 0, scale
// 100, button 0.
MW_REGISTER_TYPE(game::ButtonAction, [](rt::TypeRegistry& t) {
    t.add<game::ButtonAction>(
        "ButtonAction",
        {{"actionType", rt::Field::Int}, {"scale", rt::Field::Number}, {"button", rt::Field::Int}},
        [](game::ButtonAction& b, const rt::Json& j) {
            b.actionType = j.value("actionType", 0);
            b.scale = j.value("scale", 100.0f);
            b.button = j.value("button", 0);
        });
});
