/*
 * Keeps two running copies off one save folder by holding an exclusive flock on the folder itself.
 * The lock lasts as long as the object in the result lives.
 */
#include "runtime/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt {

SaveFolderLock::Result SaveFolderLock::acquire(const std::string& folder) {
    Result r;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        r.problem = "the save folder " + folder + " cannot be opened: " + std::strerror(errno);
        return r;
    }
    int rc = 0;
    do {
        // LOCK_NB makes a held lock fail at once instead of waiting for the other copy; only a
        // call broken off by a signal is repeated.
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        r.lock.reset(new SaveFolderLock(fd));
        r.outcome = Outcome::Locked;
        return r;
    }
    // Saved first, because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
        r.outcome = Outcome::HeldElsewhere;
        r.problem = "the game is already running with the save folder " + folder +
                    "; this copy stops without saving anything";
    } else {
        // Tells a file system that cannot lock from other failures, so the caller can treat them
        // differently.
        r.outcome = error == ENOLCK || error == EOPNOTSUPP || error == EINVAL ? Outcome::Unsupported
                                                                              : Outcome::Failed;
        r.problem = "the save folder " + folder + " cannot be locked: " + std::strerror(error);
    }
    return r;
}

SaveFolderLock::~SaveFolderLock() {
    ::close(fd_);  // closing the last descriptor drops the lock
}

}  // namespace rt
