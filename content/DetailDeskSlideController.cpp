#include "content/DetailDeskSlideController.h"

#include <string>

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void DetailDeskSlideController::RegisterOwnTaps() {
    for (int n = 1; n <= 3; ++n) OnClick("Paper" + std::to_string(n), [this, n] { PaperMove(n); });
    OnClick("Knife", [this] { GetItemKnife(); });
}

void DetailDeskSlideController::PaperMove(int n) {
    // Fixed targets in the drawer's units, not offsets: no flag keeps them, so every opening
    // shows the papers back in their places over the cutter.
    struct Target {
        float x, y;
    };
    static const Target kTargets[] = {{100, 0}, {-100, 0}, {0, 100}};
    if (n < 1 || n > 3) return;
    const Target& t = kTargets[n - 1];
    Move("Paper" + std::to_string(n), t.x, t.y, 0.5f);
}

void DetailDeskSlideController::GetItemKnife() {
    if (!Give(Item::kCutter)) return;
    SetFlag("GetItemKnife");
    Text("GetItemKnife");
    ChangeImagesByFlag();
}

void DetailDeskSlideController::ChangeImagesByFlag() {
    if (Flag("GetItemKnife")) SetShown("Knife", false);
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailDeskSlideController);
