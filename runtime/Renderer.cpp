#include "runtime/Renderer.h"

#include <algorithm>

#include "runtime/Graphic.h"
#include "runtime/Label.h"
#include "runtime/Object.h"
#include "runtime/RenderBackend.h"
#include "runtime/Resources.h"
#include "runtime/SpriteAtlas.h"

namespace rt {

namespace {
void walk(Object* o, std::vector<Object*>& out) {
    if (!o->activeInHierarchy()) return;
    out.push_back(o);
    for (auto& c : o->children()) walk(c.get(), out);
}
}  // namespace

void Renderer::drawOrder(const Object& world, std::vector<Object*>& out) {
    std::vector<Object*> roots;
    for (auto& r : world.children()) roots.push_back(r.get());
    std::stable_sort(roots.begin(), roots.end(),
                     [](Object* a, Object* b) { return a->sortOrder() < b->sortOrder(); });
    for (Object* r : roots) walk(r, out);
}

void Renderer::render(const Object& world) {
    std::vector<Object*> order;
    drawOrder(world, order);
    backend_.beginFrame();
    for (Object* o : order) {
        for (auto& c : o->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->enabled()) g->draw(*this);
        }
    }
    backend_.endFrame();
}

void Renderer::drawSprite(const Object& obj, const Sprite* sprite, const Rect& local, Color color) {
    const Affine2 m = obj.worldMatrix();
    const Vec2 corners[4] = {m.apply({local.x, local.y}), m.apply({local.x + local.w, local.y}),
                             m.apply({local.x + local.w, local.y + local.h}),
                             m.apply({local.x, local.y + local.h})};
    int tex = -1;
    Rect src;
    if (sprite) {
        tex = sprite->atlas->texture(sprite->page, backend_);
        src = sprite->src;
        if (tex < 0) return;
    }
    backend_.drawQuad(tex, src, corners, color);
}

int Renderer::fontId(const std::string& name) {
    auto it = fonts_.find(name);
    if (it != fonts_.end()) return it->second;
    const int id = backend_.loadFont(resources_.fontFile(name));
    fonts_[name] = id;
    return id;
}

float Renderer::measureText(const std::string& font, float px, const std::string& text) {
    return backend_.measureText(fontId(font), px, text);
}

void Renderer::drawLabel(const Label& label, const std::vector<std::string>& lines) {
    const int font = fontId(label.font);
    if (font < 0) return;
    const float lh = backend_.lineHeight(font, label.fontSize) * label.lineSpacing;
    const float total = lh * static_cast<float>(lines.size());
    const Vec2 box = label.box;
    float top = 0;  // y of the first line's top, local units, pivot at the box centre
    switch (label.vAlign) {
        case Label::VAlign::Top:
            top = box.y / 2;
            break;
        case Label::VAlign::Middle:
            top = total / 2;
            break;
        case Label::VAlign::Bottom:
            top = -box.y / 2 + total;
            break;
    }
    const Affine2 m = label.object().worldMatrix();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        Rect src;
        Vec2 size;
        const int tex = backend_.textTexture(font, label.fontSize, lines[i], src, size);
        if (tex < 0) continue;
        float x = 0;
        switch (label.hAlign) {
            case Label::HAlign::Left:
                x = -box.x / 2;
                break;
            case Label::HAlign::Center:
                x = -size.x / 2;
                break;
            case Label::HAlign::Right:
                x = box.x / 2 - size.x;
                break;
        }
        const float lineTop = top - lh * static_cast<float>(i) - (lh - size.y) / 2;
        const Rect r{x, lineTop - size.y, size.x, size.y};
        const Vec2 corners[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}),
                                 m.apply({r.x + r.w, r.y + r.h}), m.apply({r.x, r.y + r.h})};
        backend_.drawQuad(tex, src, corners, label.color);
    }
}

}  // namespace rt
