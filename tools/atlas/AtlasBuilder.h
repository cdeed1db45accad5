#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/atlas/AtlasLayout.h"

namespace atlas {

/// What one atlas build reads and writes.
struct AtlasOptions {
    std::vector<std::string> pictures;  // PNG files, one per sprite
    std::string outBase;                // writes <outBase>.<n>.png and <outBase>.atlas.json
    std::string atlasPath;              // resource path written into the index
    double density = 1.0;               // picture pixels per design pixel
    int maxPage = 4096;
    int padding = 2;
    /// The view each sprite belongs to (sprite name -> view, or views joined by "+" for a
    /// sprite several views show); a sprite not listed, or listed with an empty view, is
    /// shared. Empty: the whole atlas is one group, as before.
    std::map<std::string, std::string> views;
};

/// Packs the pictures of one atlas into pages and writes the pages and their index:
///   {"atlas": "Images/Item_Texture", "density": 1, "pages": ["Item_Texture.0.png"],
///    "sprites": [{"name": "Item_1", "page": 0, "x": 0, "y": 0, "w": 150, "h": 150}, ...]}
/// Page names are relative to the index's folder; sprites are sorted by name; x, y is the
/// top-left in page pixels, y down. The padding band around each sprite repeats its edge
/// pixels so linear filtering never mixes in a neighbour.
///
/// With `views`, each view's sprites are packed onto pages of their own (the shared sprites
/// first, then the views by name), so that showing one view decodes only its own pages and the
/// shared ones; the index then also lists each view's pages. The sprites of a set of views
/// ("Room3+Room4") get pages of their own too, listed under each view of the set:
///   "views": {"Room3": [1, 2, 4], "Room4": [3, 4]}
class AtlasBuilder {
  public:
    struct Result {
        std::vector<Layout::Size> pages;
        size_t sprites = 0;
    };
    /// Throws AtlasError with a message that names the offending file(s).
    static Result build(const AtlasOptions& options);
};

}  // namespace atlas
