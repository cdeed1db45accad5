#pragma once

#include "runtime/Component.h"
#include "runtime/Math.h"

namespace rt {
class RectTransform;
}

namespace game {

/// Confines its panel to the device's safe area (the screen without notch, rounded corners and
/// system bars) and, with `isAutoScale`, scales the panel down by the safe area's share of the
/// screen's height. Measures once, when the panel is created.
class SafeAreaAdjuster : public rt::Component {
  public:
    bool isAutoScale = false;
    rt::Rect safeArea;    ///< screen pixels, origin bottom-left
    rt::Vec2 screenSize;  ///< screen pixels

    /// The panel's rectangle, added to the object on first use when it has none.
    rt::RectTransform& PanelRectTrans();

    void awake() override;
    void Setup();
    void Apply();
    void adjustScale();
    /// Safe height ÷ screen height, clamped to 0–1.
    float getHeightRate() const;

  private:
    rt::RectTransform* panelRectTrans = nullptr;
};

}  // namespace game
