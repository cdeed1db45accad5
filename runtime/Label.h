#pragma once

#include <string>
#include <vector>

#include "runtime/Graphic.h"

namespace rt {

/// Text label: UTF-8, wrapped to its box with Japanese line-breaking rules.
class Label : public Graphic {
  public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    std::string text;
    std::string font = "Maru";  ///< font resource name under Fonts/
    float fontSize = 48;        ///< design pixels
    Vec2 box{0, 0};             ///< wrap width and box height; 0 width = no wrapping
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    float lineSpacing = 1.25f;

    Vec2 nativeSize() const override { return box; }
    void draw(Renderer& renderer) override;
    /// The lines as drawn (after wrapping), for tests and the driver.
    std::vector<std::string> lines(Renderer* renderer) const;
};

}  // namespace rt
