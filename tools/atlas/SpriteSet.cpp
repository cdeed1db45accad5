/*
 * Turns a list of picture files into entries sorted by sprite name, refusing the whole list at the
 * first name that is empty, holds a dot or clashes with an earlier one. The sort makes the result
 * independent of the order in which the files were given.
 */
#include "tools/atlas/SpriteSet.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "tools/atlas/AtlasError.h"

namespace atlas {

std::string SpriteSet::nameOf(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    const size_t dot = base.rfind('.');
    // Only the last extension goes, and a leading dot is kept: "a.b.png" gives "a.b" and ".png"
    // stays ".png", both of which the constructor then refuses for their dot.
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

SpriteSet::SpriteSet(const std::vector<std::string>& files) {
    std::map<std::string, const std::string*> byFolded;
    for (const std::string& file : files) {
        const std::string name = nameOf(file);
        if (name.empty()) throw AtlasError("picture " + file + " has no sprite name");
        if (name.find('.') != std::string::npos) {
            throw AtlasError("picture " + file + ": sprite name \"" + name +
                             "\" contains a '.', which the game reads as a file extension");
        }
        std::string folded = name;
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // Keyed by the lower-case name, with a pointer into `files`, which outlives the map. A
        // failed insertion hands back the earlier picture, so the error can name both.
        auto [it, fresh] = byFolded.emplace(folded, &file);
        if (!fresh) {
            const std::string other = nameOf(*it->second);
            throw AtlasError((other == name ? "two pictures have the sprite name \"" + name + "\": "
                                            : "sprite names \"" + other + "\" and \"" + name +
                                                  "\" differ only in case: ") +
                             *it->second + " and " + file);
        }
        entries_.push_back({name, file});
    }
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
}

}  // namespace atlas
