#include "tools/atlas/AtlasLayout.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "tools/atlas/AtlasError.h"
#include "tools/atlas/MaxRectsBin.h"

namespace atlas {

namespace {

struct Candidate {
    int w;
    int h;
};

// Page sizes to try for the last page, smallest area first, squarer first on a tie.
std::vector<Candidate> candidateSizes(int maxPage) {
    std::vector<int> sides;
    for (int s = 16; s < maxPage; s *= 2) {
        sides.push_back(s);
        if (s + s / 2 < maxPage) sides.push_back(s + s / 2);
    }
    sides.push_back(maxPage);
    std::vector<Candidate> out;
    for (int w : sides) {
        for (int h : sides) out.push_back({w, h});
    }
    std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        const long long aa = 1LL * a.w * a.h, ba = 1LL * b.w * b.h;
        if (aa != ba) return aa < ba;
        const int am = std::max(a.w, a.h), bm = std::max(b.w, b.h);
        if (am != bm) return am < bm;
        return a.w > b.w;
    });
    return out;
}

// Places `order` (indices into sizes) into one page of content size w x h. Returns the
// indices that did not fit; fills `placed` for those that did.
std::vector<size_t> fill(const std::vector<Layout::Size>& sizes, const std::vector<size_t>& order,
                         Candidate page, int padding, bool stopAtFirstMiss,
                         std::vector<std::pair<size_t, Rect>>& placed) {
    // The bin is the page grown by the padding on every side, so a padded sprite may touch
    // the page edge with its own pixels.
    MaxRectsBin bin(page.w + 2 * padding, page.h + 2 * padding);
    std::vector<size_t> missed;
    for (size_t i : order) {
        auto r = bin.insert(sizes[i].w + 2 * padding, sizes[i].h + 2 * padding);
        if (!r) {
            missed.push_back(i);
            if (stopAtFirstMiss) return missed;
            continue;
        }
        placed.push_back({i, {r->x, r->y, sizes[i].w, sizes[i].h}});
    }
    return missed;
}

}  // namespace

Layout AtlasLayout::pack(const std::vector<Layout::Size>& sizes, int maxPage, int padding) {
    if (maxPage <= 0 || padding < 0) throw AtlasError("bad page size or padding");
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (sizes[i].w <= 0 || sizes[i].h <= 0) {
            throw AtlasError("sprite #" + std::to_string(i) + " is empty");
        }
        if (sizes[i].w > maxPage || sizes[i].h > maxPage) {
            throw AtlasError("sprite #" + std::to_string(i) + " (" + std::to_string(sizes[i].w) +
                             " x " + std::to_string(sizes[i].h) + ") is larger than a page (" +
                             std::to_string(maxPage) + " x " + std::to_string(maxPage) + ")");
        }
    }

    // Largest first: long side, then area, then input order so the result is reproducible.
    std::vector<size_t> remaining(sizes.size());
    std::iota(remaining.begin(), remaining.end(), 0);
    std::stable_sort(remaining.begin(), remaining.end(), [&](size_t a, size_t b) {
        const int am = std::max(sizes[a].w, sizes[a].h), bm = std::max(sizes[b].w, sizes[b].h);
        if (am != bm) return am > bm;
        return 1LL * sizes[a].w * sizes[a].h > 1LL * sizes[b].w * sizes[b].h;
    });

    const std::vector<Candidate> candidates = candidateSizes(maxPage);
    Layout layout;
    layout.places.resize(sizes.size());
    while (!remaining.empty()) {
        long long area = 0;
        int widest = 0, tallest = 0;
        for (size_t i : remaining) {
            area += 1LL * sizes[i].w * sizes[i].h;
            widest = std::max(widest, sizes[i].w);
            tallest = std::max(tallest, sizes[i].h);
        }
        std::vector<std::pair<size_t, Rect>> placed;
        std::vector<size_t> rest;
        bool allFit = false;
        Candidate used{maxPage, maxPage};
        for (const Candidate& c : candidates) {
            if (c.w < widest || c.h < tallest || 1LL * c.w * c.h < area) continue;
            placed.clear();
            if (fill(sizes, remaining, c, padding, true, placed).empty()) {
                allFit = true;
                used = c;
                break;
            }
        }
        if (!allFit) {
            placed.clear();
            rest = fill(sizes, remaining, used, padding, false, placed);
        }
        // A page always takes at least the largest sprite left (each fits an empty page); if
        // it took none, the loop would never end.
        if (placed.empty()) throw AtlasError("internal packer fault: a page took no sprite");
        const int page = static_cast<int>(layout.pages.size());
        Layout::Size extent;
        for (const auto& [i, r] : placed) {
            layout.places[i] = {page, r.x, r.y};
            extent.w = std::max(extent.w, std::min(used.w, r.right() + padding));
            extent.h = std::max(extent.h, std::min(used.h, r.bottom() + padding));
        }
        layout.pages.push_back(extent);
        remaining = std::move(rest);
    }
    return layout;
}

}  // namespace atlas
