/*
 * Tracks the unused area of one bin as a list of free rectangles, starting with the whole bin. An
 * insertion picks the best-fitting one, cuts the placed area out of every free rectangle it
 * overlaps, then drops those nested in others. Splitting comes before pruning because the cuts
 * create nested pieces. Scoring makes the same choice but leaves the list unchanged.
 */
#include "tools/atlas/MaxRectsBin.h"

#include <algorithm>
#include <cstdlib>

namespace atlas {

MaxRectsBin::MaxRectsBin(int width, int height) : width_(width), height_(height) {
    free_.push_back({0, 0, width, height});
}

std::optional<MaxRectsBin::Choice> MaxRectsBin::choose(int w, int h) const {
    std::optional<Choice> best;
    for (const Rect& f : free_) {
        if (f.w < w || f.h < h) continue;
        const int dw = f.w - w;
        const int dh = f.h - h;
        // A 30 x 20 request in a 50 x 25 rectangle leaves 20 and 5, scoring {5, 20}, which beats
        // {6, 6}.
        Choice c{{f.x, f.y, w, h}, {std::min(dw, dh), std::max(dw, dh)}};
        // Ties go to the spot nearest the top-left corner so pages grow compactly.
        if (!best || c.score < best->score ||
            (!(best->score < c.score) &&
             (c.place.y < best->place.y ||
              (c.place.y == best->place.y && c.place.x < best->place.x)))) {
            best = c;
        }
    }
    return best;
}

std::optional<MaxRectsBin::Score> MaxRectsBin::score(int w, int h) const {
    auto c = choose(w, h);
    if (!c) return std::nullopt;
    return c->score;
}

std::optional<Rect> MaxRectsBin::insert(int w, int h) {
    if (w <= 0 || h <= 0) return std::nullopt;
    auto c = choose(w, h);
    if (!c) return std::nullopt;
    splitFreeRects(c->place);
    pruneFreeRects();
    return c->place;
}

// The pieces may overlap: a 4 x 4 placed at the top-left of a 10 x 10 leaves 6 x 10 on the right
// and 10 x 6 below.
void MaxRectsBin::splitFreeRects(const Rect& used) {
    std::vector<Rect> next;
    next.reserve(free_.size() + 4);
    for (const Rect& f : free_) {
        if (!f.overlaps(used)) {
            next.push_back(f);
            continue;
        }
        // Up to four maximal pieces of f that lie outside `used`.
        if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
        if (used.right() < f.right()) {
            next.push_back({used.right(), f.y, f.right() - used.right(), f.h});
        }
        if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
        if (used.bottom() < f.bottom()) {
            next.push_back({f.x, used.bottom(), f.w, f.bottom() - used.bottom()});
        }
    }
    free_ = std::move(next);
}

void MaxRectsBin::pruneFreeRects() {
    // Drop every free rectangle that lies inside another one (keep one of equal twins).
    std::vector<bool> dead(free_.size(), false);
    for (size_t i = 0; i < free_.size(); ++i) {
        // Equal rectangles contain each other; without this skip the later twin would remove the
        // earlier one too, and their space would be lost.
        if (dead[i]) continue;
        for (size_t j = 0; j < free_.size(); ++j) {
            if (i == j || dead[j]) continue;
            if (free_[i].contains(free_[j])) dead[j] = true;
        }
    }
    size_t k = 0;
    for (size_t i = 0; i < free_.size(); ++i) {
        if (!dead[i]) free_[k++] = free_[i];
    }
    free_.resize(k);
}

}  // namespace atlas
