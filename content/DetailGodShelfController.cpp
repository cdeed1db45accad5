#include "content/DetailGodShelfController.h"

#include "core/Registration.h"
#include "game/Items.h"
#include "runtime/Graphic.h"
#include "runtime/Object.h"

namespace game {

namespace {
constexpr float kPourSeconds = 0.5f;
constexpr double kShineDelay = 0.7;
constexpr float kShineSeconds = 1.0f;

void SetOpaqueWhite(rt::Object* o) {
    if (auto* g = o ? o->getComponent<rt::Graphic>() : nullptr) g->color = rt::Color::white();
}
}  // namespace

void DetailGodShelfController::RegisterOwnTaps() {
    OnClick("Shine1", [this] { Open("GodShelfQuest"); });
    OnClick("Liquor2", [this] { UseItemLiquor(); });
    OnClick("Solt", [this] { Text("OnClickSolt"); });
}

void DetailGodShelfController::UseItemLiquor() {
    // Once the cup is full it takes nothing and says nothing: a sake in the bag stays there.
    if (Flag("UseItemLiquor")) return;
    if (!Consume(Item::kSake)) return Text("UseItemLiquorBefore");
    SetFlag("UseItemLiquor");
    // The full cup fades in over the empty one; the shine follows on its own.
    Fade("Liquor2", 1, kPourSeconds);
    After(kShineDelay, [this] { GodShelfShine(); });
}

bool DetailGodShelfController::Leaving() const {
    for (const rt::Object* o = &object(); o; o = o->parent()) {
        if (o->destroyPending()) return true;
    }
    return false;
}

void DetailGodShelfController::GodShelfShine() {
    // The flag was set at the pour, so a view closed before now shows the shine when reopened.
    if (Leaving()) return;
    Se("holy");
    SetShown("Shine1", true);
    Fade("Shine1", 1, kShineSeconds);
    SetShown("Liquor1", false);
}

void DetailGodShelfController::ChangeImagesByFlag() {
    if (Flag("UseItemLiquor")) {
        SetShown("Liquor2", true);
        SetOpaqueWhite(Obj("Liquor2"));
        SetShown("Shine1", true);
        SetOpaqueWhite(Obj("Shine1"));
        SetShown("Liquor1", false);
    }
    if (Flag("GodShelfQuestClear")) {
        SetShown("Shine2", true);
        SetShown("Shine1", false);
    }
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailGodShelfController);
