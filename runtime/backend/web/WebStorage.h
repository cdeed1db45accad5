// The save folder in the browser's persistent storage (IndexedDB, through emscripten's IDBFS).
#pragma once

#include <string>

namespace rt::web {

/// The page mounts IDBFS at `kFolder` and reads it back from IndexedDB before the game starts
/// (pre.js). The engine then writes its save into that folder exactly as on the desktop (the
/// atomic `save.dat.tmp` + rename at the end of a frame that changed something); `afterFrame`
/// notices that the save file changed and copies the folder out to IndexedDB, so the browser
/// keeps every save the moment the desktop would have written it.
///
/// Copies run one at a time; a save made while one runs goes out right after it. A failed copy
/// (storage full, refused) shows a notice on the page and is tried again after 1, 2, 4, … s, at
/// most 60 s apart, until one works; the progress meanwhile stays in memory. When the storage
/// could not be read at start-up, nothing is ever written back: an empty folder copied out
/// would replace a save that may still be good.
class WebStorage {
  public:
    static constexpr const char* kFolder = "/save";

    /// False when IndexedDB could not be read at start-up (the reason in `problem()`).
    static bool available();
    static std::string problem();

    /// Call after each frame: copies the folder out when `saveFile` changed since the last
    /// call (a new file, a new size, or a new inode: the rename puts a new file in place).
    void afterFrame(const std::string& saveFile);
    /// Copies made so far (for the page's test hooks).
    int requested() const { return requested_; }

  private:
    unsigned long long lastIno_ = 0;
    long long lastSize_ = -1;
    long long lastMtime_ = 0;
    bool seen_ = false;
    int requested_ = 0;
};

}  // namespace rt::web
