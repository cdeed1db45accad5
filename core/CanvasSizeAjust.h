#pragma once

#include "runtime/Component.h"

namespace game {

/// Chooses, each time its object becomes active, whether the canvas fits the screen's width
/// (tall, narrow phones) or its height (9:16 and anything wider, tablets).
class CanvasSizeAjust : public rt::Component {
  public:
    /// Screens whose width ÷ height is at most this match the width.
    static constexpr double kWidthMatchRatio = 0.55;

    /// 0 (match width) or 1 (match height) for a screen of `width` x `height` pixels.
    static float MatchFor(float width, float height);
    void onEnable() override;
};

}  // namespace game
