/*
 * Turns the object tree into a flat list of quads and hands that list to the backend. A frame runs
 * in a fixed order: collect the objects, let their graphics add quads through drawSprite and
 * drawLabel, settle the quads whose atlas page was not decoded, then compare with the last frame
 * sent. pending_ holds indices into frame_, so quads may only be appended until
 * resolvePendingPages has run. tick_ numbers the frames and is the clock by which freeUnusedPages
 * judges how long a page has been idle.
 */
#include "runtime/Renderer.h"

#include <algorithm>

#include "runtime/Graphic.h"
#include "runtime/Label.h"
#include "runtime/Object.h"
#include "runtime/RenderBackend.h"
#include "runtime/Resources.h"
#include "runtime/SpriteAtlas.h"
#include "runtime/TextLayout.h"

namespace rt {

namespace {

constexpr std::size_t kMaxLayouts = 2048;
/// A quad whose page is still decoding; never sent (resolvePendingPages gives it its texture or
/// leaves it out).
constexpr int kPendingTexture = -3;

// An inactive object ends the descent, so nothing below it is visited either.
void walk(Object* o, std::vector<Object*>& out) {
    if (!o->activeInHierarchy()) return;
    out.push_back(o);
    for (auto& c : o->children()) walk(c.get(), out);
}
}  // namespace

// Appends to `out` without clearing it. The world object itself is not listed, only what hangs
// below it.
void Renderer::drawOrder(const Object& world, std::vector<Object*>& out) {
    std::vector<Object*> roots;
    for (auto& r : world.children()) roots.push_back(r.get());
    // Stable, so roots of equal order keep their place among the children: A, B, C with orders 1,
    // 0, 1 come out as B, A, C.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Object* a, Object* b) { return a->sortOrder() < b->sortOrder(); });
    for (Object* r : roots) walk(r, out);
}

// Compares exactly, without tolerance, so the smallest movement makes a frame count as changed.
bool Renderer::Quad::operator==(const Quad& o) const {
    auto same = [](const Vec2& a, const Vec2& b) { return a.x == b.x && a.y == b.y; };
    return texture == o.texture && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w &&
           src.h == o.src.h && same(corners[0], o.corners[0]) && same(corners[1], o.corners[1]) &&
           same(corners[2], o.corners[2]) && same(corners[3], o.corners[3]) &&
           color.r == o.color.r && color.g == o.color.g && color.b == o.color.b &&
           color.a == o.color.a;
}

bool Renderer::render(const Object& world) {
    std::vector<Object*> order;
    drawOrder(world, order);
    // After the swap at the end of a sent frame this holds older quads; clearing drops them and
    // keeps the memory for reuse.
    frame_.clear();
    pending_.clear();
    ++tick_;
    for (Object* o : order) {
        for (auto& c : o->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->enabled()) g->draw(*this);
        }
    }
    // Has to come before the comparison and the sending, since neither the backend nor lastFrame_
    // may see kPendingTexture.
    if (!pending_.empty()) resolvePendingPages();
    // Looked at twice a second: an idle frame should cost next to nothing.
    if (tick_ % 30 == 0) freeUnusedPages();
    // invalid_ starts out true, so the first frame is sent even when it holds no quads.
    lastSent_ = !skipUnchanged_ || invalid_ || frame_ != lastFrame_;
    // Leaves lastFrame_ and invalid_ alone: the next frame is again compared with the last one
    // sent.
    if (!lastSent_) return false;
    backend_.beginFrame();
    for (const Quad& q : frame_) backend_.drawQuad(q.texture, q.src, q.corners, q.color);
    backend_.endFrame();
    invalid_ = false;
    ++framesSent_;
    std::swap(frame_, lastFrame_);
    return true;
}

// Without a sprite the quad is a plain coloured one.
void Renderer::drawSprite(const Object& obj, const Sprite* sprite, const Rect& local, Color color) {
    const Affine2 m = obj.worldMatrix();
    // The corners go round the rectangle from (x, y): {-50, -20, 100, 40} gives (-50, -20), (50,
    // -20), (50, 20), (-50, 20) before the matrix. The straight-edge test in resolvePendingPages
    // depends on this order.
    const Vec2 corners[4] = {m.apply({local.x, local.y}), m.apply({local.x + local.w, local.y}),
                             m.apply({local.x + local.w, local.y + local.h}),
                             m.apply({local.x, local.y + local.h})};
    int tex = -1;
    Rect src;
    if (sprite && !sprite->atlas->isDecoded(sprite->page)) {
        // Decoded beside the frame; resolvePendingPages decides whether this frame waits.
        sprite->atlas->prefetch(sprite->page, backend_);
        // frame_.size() is the index the quad is about to get, so this must precede the push to
        // frame_. The quad takes its place in the draw order now and gets its texture later.
        pending_.push_back({frame_.size(), sprite->atlas, sprite->page});
        frame_.push_back({kPendingTexture,
                          sprite->src,
                          {corners[0], corners[1], corners[2], corners[3]},
                          color});
        return;
    }
    if (sprite) {
        tex = sprite->atlas->texture(sprite->page, backend_, tick_);
        src = sprite->src;
        // A negative id must not reach frame_, where -1 means a plain coloured quad.
        if (tex < 0) return;
    }
    frame_.push_back({tex, src, {corners[0], corners[1], corners[2], corners[3]}, color});
}

void Renderer::resolvePendingPages() {
    // The last opaque plain quad that covers the canvas with room to spare on every side
    // (whatever the letterbox shows): nothing drawn before it can be seen.
    std::size_t cover = 0;
    bool covered = false;
    // Runs from the topmost quad down, so the first match hides the most.
    for (std::size_t i = frame_.size(); i-- > 0;) {
        const Quad& q = frame_[i];
        // Only plain quads qualify, as a texture may have see-through pixels.
        if (q.texture != -1 || q.color.a < 1) continue;
        // A quad turned by a quarter fails this test too; the cost is only that pages beneath it
        // are decoded for this frame.
        const bool axisAligned =
            q.corners[0].x == q.corners[3].x && q.corners[1].x == q.corners[2].x &&
            q.corners[0].y == q.corners[1].y && q.corners[2].y == q.corners[3].y;
        // Minimum and maximum, because a mirrored object has its corners swapped.
        const float x0 = std::min(q.corners[0].x, q.corners[1].x);
        const float x1 = std::max(q.corners[0].x, q.corners[1].x);
        const float y0 = std::min(q.corners[0].y, q.corners[3].y);
        const float y1 = std::max(q.corners[0].y, q.corners[3].y);
        // Both sides must reach far enough: x from -1080 to 1080 passes, x from -1000 to 1200 does
        // not.
        if (axisAligned && x0 <= -1080 && x1 >= 1080 && y0 <= -1920 && y1 >= 1920) {
            cover = i;
            covered = true;
            break;
        }
    }
    // Quads are only marked here, because removing one at once would shift the indices the other
    // pending entries hold.
    std::vector<bool> drop(frame_.size(), false);
    bool anyDropped = false;
    for (const Pending& p : pending_) {
        // The texture is not asked for; the prefetch begun in drawSprite goes on for a later
        // frame.
        if (covered && p.quad < cover) {
            drop[p.quad] = anyDropped = true;
            continue;
        }
        const int tex = p.atlas->texture(p.page, backend_, tick_);
        if (tex < 0) {
            drop[p.quad] = anyDropped = true;
        } else {
            frame_[p.quad].texture = tex;
        }
    }
    if (!anyDropped) return;
    // Closes the gaps in place and keeps the draw order: of five quads with 1 and 3 dropped, 0, 2
    // and 4 move to slots 0, 1 and 2.
    std::size_t out = 0;
    for (std::size_t i = 0; i < frame_.size(); ++i) {
        if (!drop[i]) frame_[out++] = frame_[i];
    }
    frame_.resize(out);
}

// Asking for an atlas also reads its index if that was not done yet. One that is missing or still
// on its way is passed over.
void Renderer::prefetchView(const std::string& view) {
    for (const std::string& path : resources_.atlasPaths()) {
        const auto atlas = resources_.atlas(path);
        if (!atlas) continue;
        for (int page : atlas->pagesOf(view)) atlas->prefetch(page, backend_);
    }
}

std::size_t Renderer::decodedPageBytes() const {
    std::size_t total = 0;
    for (const SpriteAtlas* a : resources_.loadedAtlases()) {
        for (int p = 0; p < a->pageCount(); ++p) {
            if (const auto* use = a->decoded(p)) total += use->bytes;
        }
    }
    return total;
}

void Renderer::freeUnusedPages() {
    struct Candidate {
        const SpriteAtlas* atlas;
        int page;
        long long lastDrawn;
        std::size_t bytes;
    };
    std::vector<Candidate> idle;
    // Counts recently drawn pages too, so the total can stay above the budget when too few pages
    // are idle.
    std::size_t total = 0;
    for (const SpriteAtlas* a : resources_.loadedAtlases()) {
        for (int p = 0; p < a->pageCount(); ++p) {
            const auto* use = a->decoded(p);
            if (!use) continue;
            total += use->bytes;
            // At tick 500 a page last drawn at 380 qualifies, one drawn at 381 does not.
            if (tick_ - use->lastDrawn >= kKeepFrames)
                idle.push_back({a, p, use->lastDrawn, use->bytes});
        }
    }
    if (total <= pageBudget_ || idle.empty()) return;
    std::stable_sort(idle.begin(), idle.end(), [](const Candidate& x, const Candidate& y) {
        return x.lastDrawn < y.lastDrawn;
    });
    // With a budget of 48 MB, 60 MB decoded and idle pages of 8 MB each, two are released: 60, 52,
    // 44.
    for (const Candidate& c : idle) {
        if (total <= pageBudget_) break;
        c.atlas->release(c.page, backend_);
        total -= c.bytes;
    }
}

// Whatever id loadFont gives is kept, a negative one included, so a font that failed is not tried
// again.
int Renderer::fontId(const std::string& name) {
    auto it = fonts_.find(name);
    if (it != fonts_.end()) return it->second;
    const int id = backend_.loadFont(resources_.fontFile(name));
    fonts_[name] = id;
    return id;
}

// The reference points into layouts_. Later insertions leave it valid, but emptying the full table
// does not, so use it before laying out another label.
const std::vector<std::string>& Renderer::layout(const Label& label) {
    LayoutKey key{label.text, label.font, label.fontSize, label.box.x};
    auto it = layouts_.find(key);
    if (it != layouts_.end()) return it->second;
    // Texts that keep changing (a counter) must not grow the table without end.
    if (layouts_.size() >= kMaxLayouts) layouts_.clear();
    auto lines = TextLayout::wrap(label.text, label.box.x, [&](const std::string& s) {
        return measureText(label.font, label.fontSize, s);
    });
    return layouts_.emplace(std::move(key), std::move(lines)).first->second;
}

float Renderer::measureText(const std::string& font, float px, const std::string& text) {
    return backend_.measureText(fontId(font), px, text);
}

// Makes one quad per line, in local units with y growing upwards and the origin at the box centre.
void Renderer::drawLabel(const Label& label, const std::vector<std::string>& lines) {
    const int font = fontId(label.font);
    if (font < 0) return;
    const float lh = backend_.lineHeight(font, label.fontSize) * label.lineSpacing;
    const float total = lh * static_cast<float>(lines.size());
    const Vec2 box = label.box;
    float top = 0;  // y of the first line's top, local units, pivot at the box centre
    // For a box 100 high and three lines of 20, top is 50, 30 or 10 for Top, Middle and Bottom.
    // Text taller than its box spills over the bottom, both edges or the top.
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
        // An empty line draws nothing but still takes up its height, since i counts on.
        if (lines[i].empty()) continue;
        Rect src;
        Vec2 size;
        const int tex = backend_.textTexture(font, label.fontSize, lines[i], src, size);
        if (tex < 0) continue;
        float x = 0;
        // Each line is placed by its own width: 80 wide in a box of 200 starts at -100, -40 or 20.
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
        // Centres the texture within the line height: with top 50, lh 20 and a texture 16 high,
        // the first line's top is 48 and the second's 28.
        const float lineTop = top - lh * static_cast<float>(i) - (lh - size.y) / 2;
        const Rect r{x, lineTop - size.y, size.x, size.y};
        const Vec2 corners[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}),
                                 m.apply({r.x + r.w, r.y + r.h}), m.apply({r.x, r.y + r.h})};
        frame_.push_back({tex, src, {corners[0], corners[1], corners[2], corners[3]}, label.color});
    }
}

}  // namespace rt
