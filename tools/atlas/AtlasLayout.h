#pragma once

#include <vector>

namespace atlas {

/// Where the packer put every sprite, and how large each page came out.
struct Layout {
    struct Size {
        int w = 0;
        int h = 0;
    };
    struct Place {
        int page = 0;
        int x = 0;  // top-left of the sprite's own pixels, y down
        int y = 0;
    };
    std::vector<Size> pages;
    std::vector<Place> places;  // one per input size, same order
};

/// Packs sprite sizes onto as few pages of at most maxPage x maxPage pixels as it can.
///
/// Every sprite keeps a band of `padding` pixels on each side free of other sprites (the page
/// writer fills it with the sprite's own edge pixels), so two sprites' pixels are at least
/// 2 * padding apart. At the page's own edges the band may fall off the page: the texture's
/// clamp-to-edge sampling repeats the edge pixel just as the band would. Each page is the
/// smallest candidate size that holds what is left, cropped to what it uses; when even a full
/// page cannot hold the rest it is filled largest first and the rest goes on the next page.
class AtlasLayout {
  public:
    /// Throws AtlasError when a size is empty or larger than a page (naming its index).
    static Layout pack(const std::vector<Layout::Size>& sizes, int maxPage, int padding);
};

}  // namespace atlas
