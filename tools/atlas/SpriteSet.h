#pragma once

#include <string>
#include <vector>

namespace atlas {

/// The pictures of one atlas by sprite name: the file name without its extension
/// ("art/Item_3.png" is sprite "Item_3"). Names are what the game asks for, so they must be
/// unique even ignoring case (two pictures that differ only in case would clash on a
/// case-insensitive disk and are almost surely a slip), and must hold no '.' (the game reads
/// what follows a dot as a file extension and drops it).
class SpriteSet {
  public:
    struct Entry {
        std::string name;
        std::string file;
    };

    /// Sprite name of a picture file.
    static std::string nameOf(const std::string& file);

    /// Builds the set; throws AtlasError naming the files of the first clash or bad name.
    explicit SpriteSet(const std::vector<std::string>& files);

    /// Entries sorted by name.
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};

}  // namespace atlas
