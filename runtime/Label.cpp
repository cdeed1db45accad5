#include "runtime/Label.h"

#include "runtime/Renderer.h"
#include "runtime/TextLayout.h"

namespace rt {

std::vector<std::string> Label::lines(Renderer* renderer) const {
    auto measure = [&](const std::string& s) {
        return renderer ? renderer->measureText(font, fontSize, s)
                        : TextLayout::approximateWidth(s, fontSize);
    };
    return TextLayout::wrap(text, box.x, measure);
}

void Label::draw(Renderer& renderer) {
    if (text.empty() || color.a <= 0) return;
    renderer.drawLabel(*this, lines(&renderer));
}

}  // namespace rt
