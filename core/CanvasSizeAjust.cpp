#include "core/CanvasSizeAjust.h"

#include "core/Registration.h"
#include "runtime/Engine.h"

namespace game {

float CanvasSizeAjust::MatchFor(float width, float height) {
    if (width <= 0 || height <= 0) return 1;
    // The ratio is taken in single precision and compared as a double: 1100 x 2000 gives
    // 0.550000011920929, which is above the limit and matches the height.
    const float ratio = width / height;
    return static_cast<double>(ratio) <= kWidthMatchRatio ? 0.f : 1.f;
}

void CanvasSizeAjust::onEnable() {
    rt::Engine* e = engine();
    if (!e || !e->services().platform) return;
    const rt::Vec2 screen = e->services().platform->screenSize();
    e->setCanvasMatch(MatchFor(screen.x, screen.y));
}

}  // namespace game

MW_REGISTER_VIEW(game::CanvasSizeAjust);
