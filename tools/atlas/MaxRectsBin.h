#pragma once

#include <optional>
#include <vector>

namespace atlas {

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool overlaps(const Rect& o) const {
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    bool contains(const Rect& o) const {
        return o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom();
    }
};

/// One rectangular bin filled by the maximal-rectangles method: it keeps every largest free
/// rectangle (they may overlap each other) and puts each new rectangle where it leaves the
/// shortest leftover side (best short side fit), which packs mixed sizes tightly. No rotation:
/// the runtime draws sprites upright.
class MaxRectsBin {
  public:
    MaxRectsBin(int width, int height);

    /// Fit score of a w x h rectangle (lower is better); nullopt when it does not fit.
    struct Score {
        int shortSide = 0;
        int longSide = 0;
        bool operator<(const Score& o) const {
            return shortSide != o.shortSide ? shortSide < o.shortSide : longSide < o.longSide;
        }
    };
    std::optional<Score> score(int w, int h) const;
    /// Places a w x h rectangle at its best spot; nullopt when it does not fit.
    std::optional<Rect> insert(int w, int h);

    int width() const { return width_; }
    int height() const { return height_; }

  private:
    struct Choice {
        Rect place;
        Score score;
    };
    std::optional<Choice> choose(int w, int h) const;
    void splitFreeRects(const Rect& used);
    void pruneFreeRects();

    int width_;
    int height_;
    std::vector<Rect> free_;
};

}  // namespace atlas
