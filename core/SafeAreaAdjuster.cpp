/*
 * Fits a panel to the screen's safe area by turning that area into anchor fractions, and can also
 * scale the panel down by the share of the height that is left. Setup() reads the two rectangles
 * and has to run before Apply(), which works from the stored values.
 */
#include "core/SafeAreaAdjuster.h"

#include <algorithm>

#include "core/Registration.h"
#include "runtime/Engine.h"
#include "runtime/RectTransform.h"

namespace game {

rt::RectTransform& SafeAreaAdjuster::PanelRectTrans() {
    // Looked up once and then kept; a missing component is added, so there is always one to
    // return.
    if (!panelRectTrans) {
        panelRectTrans = object().getComponent<rt::RectTransform>();
        if (!panelRectTrans) panelRectTrans = object().addComponent<rt::RectTransform>();
    }
    return *panelRectTrans;
}

void SafeAreaAdjuster::awake() {
    Setup();
    Apply();
}

void SafeAreaAdjuster::Setup() {
    rt::Engine* e = engine();
    const rt::services::Platform* p = e ? e->services().platform : nullptr;
    // Without a platform the whole 1080 x 1920 screen counts as safe, which gives anchors from 0
    // to 1 and a scale of 1.
    screenSize = p ? p->screenSize() : rt::Vec2{1080, 1920};
    safeArea = p ? p->safeArea() : rt::Rect{0, 0, screenSize.x, screenSize.y};
}

void SafeAreaAdjuster::Apply() {
    rt::RectTransform& panel = PanelRectTrans();
    if (screenSize.x <= 0 || screenSize.y <= 0) return;
    // With a 1080 x 1920 screen and a safe area starting at y = 96 with height 1728, the vertical
    // anchors are 96 / 1920 = 0.05 and 1824 / 1920 = 0.95.
    panel.anchorMin = {safeArea.x / screenSize.x, safeArea.y / screenSize.y};
    panel.anchorMax = {(safeArea.x + safeArea.w) / screenSize.x,
                       (safeArea.y + safeArea.h) / screenSize.y};
    // Zero offsets make the panel coincide with its anchors, whatever the template had set.
    panel.sizeDelta = {0, 0};
    panel.anchoredPosition = {0, 0};
    panel.apply();
    if (isAutoScale) {
        // Scaling would leave the panel smaller than the safe area, so sizeDelta makes up for it.
        // At rate 0.9, if both sizes read 1728 high, it becomes 1728 - 1555.2 = 172.8; the
        // enlarged 1900.8 scaled by 0.9 is about 1711.
        const rt::Vec2 before = panel.size();
        adjustScale();
        const float rate = getHeightRate();
        const rt::Vec2 after = panel.size();
        // The scaled panel still spans (about) the safe area.
        panel.sizeDelta = {before.x - rate * after.x, before.y - rate * after.y};
    }
    // Comes last because sizeDelta and the scale may have changed since panel.apply().
    rt::RectTransform::layoutTree(object());
}

void SafeAreaAdjuster::adjustScale() {
    const float rate = getHeightRate();
    // Both axes take the height's rate, which keeps the proportions of the content.
    object().transform().scale = {rate, rate};
}

float SafeAreaAdjuster::getHeightRate() const {
    if (screenSize.y <= 0) return 1;
    // The clamp keeps a safe area taller than the screen from enlarging the panel.
    return std::clamp(safeArea.h / screenSize.y, 0.f, 1.f);
}

}  // namespace game

MW_REGISTER_TYPE(game::SafeAreaAdjuster, [](rt::TypeRegistry& t) {
    t.add<game::SafeAreaAdjuster>("SafeAreaAdjuster", {{"isAutoScale", rt::Field::Bool}},
                                  [](game::SafeAreaAdjuster& s, const rt::Json& j) {
                                      s.isAutoScale = j.value("isAutoScale", false);
                                  });
    // Panels and the pieces pinned to their edges are laid out by anchors.
    t.add<rt::RectTransform>("RectTransform",
                             {{"anchorMin", rt::Field::Vec2},
                              {"anchorMax", rt::Field::Vec2},
                              {"sizeDelta", rt::Field::Vec2},
                              {"anchoredPosition", rt::Field::Vec2},
                              {"pivot", rt::Field::Vec2}},
                             [](rt::RectTransform& r, const rt::Json& j) {
                                 auto vec = [&](const char* key, rt::Vec2& out) {
                                     // An absent key leaves the component's own value; a present
                                     // one must hold two numbers, x first.
                                     if (j.contains(key))
                                         out = {j[key][0].get<float>(), j[key][1].get<float>()};
                                 };
                                 vec("anchorMin", r.anchorMin);
                                 vec("anchorMax", r.anchorMax);
                                 vec("sizeDelta", r.sizeDelta);
                                 vec("anchoredPosition", r.anchoredPosition);
                                 vec("pivot", r.pivot);
                             });
});
