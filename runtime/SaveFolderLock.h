// One running copy of the game per save folder.
#pragma once

#include <memory>
#include <string>

namespace rt {

/// An exclusive lock on the save folder itself (flock on the folder, so that it needs no file of
/// its own and works in a folder the game may not write), held for as long as the object
/// lives. The system drops it when the process ends, however it ends, so a crash never leaves
/// a stale lock behind.
///
///   auto got = rt::SaveFolderLock::acquire(saveDir);
///   if (got.outcome == rt::SaveFolderLock::Outcome::HeldElsewhere) { say so; stop; }
class SaveFolderLock {
  public:
    enum class Outcome {
        Locked,         ///< this copy owns the folder
        HeldElsewhere,  ///< another running copy owns it: do not write
        Unsupported,    ///< the file system has no locks (some network folders)
        Failed,         ///< the folder cannot be opened
    };
    struct Result {
        std::unique_ptr<SaveFolderLock> lock;  ///< set when Locked
        Outcome outcome = Outcome::Failed;
        std::string problem;  ///< what to tell the player when not Locked
    };
    static Result acquire(const std::string& folder);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  private:
    explicit SaveFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace rt
