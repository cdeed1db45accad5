/*
 * Wraps a label's text, using the same renderer layout that drawing uses, or estimated glyph
 * widths when there is no renderer, so the two line lists can differ.
 */
#include "runtime/Label.h"

#include "runtime/Renderer.h"
#include "runtime/TextLayout.h"

namespace rt {

std::vector<std::string> Label::lines(Renderer* renderer) const {
    if (renderer) return renderer->layout(*this);
    return TextLayout::wrap(text, box.x, [&](const std::string& s) {
        return TextLayout::approximateWidth(s, fontSize);
    });
}

void Label::draw(Renderer& renderer) {
    if (text.empty() || color.a <= 0) return;
    renderer.drawLabel(*this, renderer.layout(*this));
}

}  // namespace rt
