/*
 * Keeps the values in memory and the save file in step. `load` runs `readFile`, hands the text to
 * `parse` and calls `moveAside` on damage; the outcome in `status_` decides whether `flush` may
 * replace the file. `set`, `eraseAll` and `applyRanges` change the values in memory and raise
 * `dirty_`, which `flush` lowers once the new file is in place or when the store has no file.
 * `flushWithRetry` wraps `flush` with a growing wait. `load` clears the values first, so it
 * belongs before `applyRanges` and the first `set`.
 */
#include "runtime/PrefsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace rt {

namespace {

std::string systemReason(int error) {
    return std::strerror(error);
}

// One write may take fewer bytes than asked, so the loop goes on from `done`: of 100 bytes with 60
// taken, the next call starts at 60 and asks for 40. On false, errno still holds the reason for
// the caller's message.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads up to `limit` bytes from `fd` into `out`; false (errno set) on a read error.
bool readUpTo(int fd, size_t limit, std::string& out) {
    char buffer[65536];
    // The limit counts what `out` already holds, so a second call with a larger limit continues
    // after the first one's bytes.
    while (out.size() < limit) {
        const size_t want = std::min(sizeof buffer, limit - out.size());
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
};

}  // namespace

PrefsStore::PrefsStore(std::string file) : file_(std::move(file)) {}

// For Damaged and Unreadable, `problem_` receives just the reason clause; `load` or `moveAside`
// builds the full sentence around it.
PrefsStore::Read PrefsStore::readFile(std::string& text) {
    // Non-blocking, so that a pipe in the save's place cannot stall the start; what is opened
    // is then checked to be a regular file before a byte is read.
    const int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Only ENOENT counts as a fresh start. Another failure, such as a missing permission, must
        // end as Unreadable, or a later flush could replace a save that is still there.
        if (errno == ENOENT) return Read::Missing;
        problem_ = "it cannot be opened: " + systemReason(errno);
        return Read::Unreadable;
    }
    FdCloser closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        problem_ = "it cannot be examined: " + systemReason(errno);
        return Read::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        problem_ = std::string("it is ") + kindOf(st.st_mode) + ", not a save file";
        return Read::Unreadable;
    }
    // The header first: a file of another kind is refused without reading it whole.
    static const std::string kHeader = "MWSAVE ";
    if (!readUpTo(fd, kHeader.size(), text)) {
        problem_ = "it cannot be read: " + systemReason(errno);
        return Read::Unreadable;
    }
    // A file shorter than the header, an empty one included, is refused here too, since `readUpTo`
    // stops at the end of the file without an error.
    if (text != kHeader) {
        problem_ = "it does not start with the save header";
        return Read::Damaged;
    }
    if (static_cast<uint64_t>(st.st_size) > kMaxFileSize) {
        problem_ = "it is larger than a save can be (" + std::to_string(st.st_size) +
                   " bytes; the limit is " + std::to_string(kMaxFileSize) + ")";
        return Read::Damaged;
    }
    // One byte over the limit tells a file that grew since fstat.
    if (!readUpTo(fd, kMaxFileSize + 1, text)) {
        problem_ = "it cannot be read: " + systemReason(errno);
        return Read::Unreadable;
    }
    if (text.size() > kMaxFileSize) {
        problem_ = "it is larger than a save can be (the limit is " + std::to_string(kMaxFileSize) +
                   " bytes)";
        return Read::Damaged;
    }
    return Read::Text;
}

void PrefsStore::moveAside() {
    // Keep the damaged file for inspection; the next write must not replace it.
    std::error_code ec;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = file_ + ".damaged-" + std::to_string(n);
        // `symlink_status` does not follow links, so a dangling link also counts as a taken name.
        // With `.damaged-1` present the loop settles on `.damaged-2`, and the earlier file is
        // kept.
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) break;
    }
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        // It could not be kept aside: then it must not be overwritten either.
        problem_ = "the save file " + file_ + " is damaged (" + problem_ +
                   ") and could not be moved aside (" + ec.message() +
                   "); it is left as it is and nothing will be saved";
        // This makes `readOnly()` true, which is what stops `flush` from renaming over the damaged
        // file.
        status_ = LoadStatus::Unreadable;
        return;
    }
    problem_ = "the save file " + file_ + " is damaged (" + problem_ + "); it was moved to " +
               aside + " and the game starts from a fresh save";
}

bool PrefsStore::load() {
    values_.clear();
    dirty_ = false;
    problem_.clear();
    status_ = LoadStatus::Fresh;
    if (file_.empty()) return true;
    std::string text;
    switch (readFile(text)) {
        case Read::Missing:
            return true;  // no save yet: a fresh start
        case Read::Unreadable:
            status_ = LoadStatus::Unreadable;
            problem_ = "the save file " + file_ + " cannot be read (" + problem_ +
                       "); it is left as it is and nothing will be saved";
            return false;
        case Read::Text: {
            // Parsed into a local map, so entries read before a fault is found do not reach
            // `values_`.
            std::map<std::string, int32_t> parsed;
            if (parse(text, parsed, problem_)) {
                values_ = std::move(parsed);
                status_ = LoadStatus::Loaded;
                return true;
            }
            break;
        }
        case Read::Damaged:
            break;
    }
    // Set before `moveAside`, which may change it to Unreadable; the other order would undo that.
    status_ = LoadStatus::Damaged;
    moveAside();
    return false;
}

std::vector<std::string> PrefsStore::applyRanges(const std::vector<Range>& ranges) {
    std::vector<std::string> changed;
    for (auto& [key, value] : values_) {
        for (const Range& r : ranges) {
            const bool match = r.prefix ? key.rfind(r.key, 0) == 0 : key == r.key;
            if (!match) continue;
            // Both bounds are allowed values: with a range of 0 to 5 and fallback 1, a saved 5
            // stays and a 6 becomes 1.
            if (value < r.min || value > r.max) {
                changed.push_back("the saved value of " + key + " (" + std::to_string(value) +
                                  ") is outside " + std::to_string(r.min) + " to " +
                                  std::to_string(r.max) + "; it reads as " +
                                  std::to_string(r.fallback));
                value = r.fallback;
                dirty_ = true;  // the file then says what the game reads
            }
            // The first matching range decides, even when the value was within it, so a range for
            // one key must come before a prefix that also covers it.
            break;
        }
    }
    return changed;
}

int32_t PrefsStore::get(const std::string& key, int32_t fallback) const {
    if (readObserver_) readObserver_(key);
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void PrefsStore::set(const std::string& key, int32_t value) {
    if (writeObserver_) writeObserver_(key);
    auto it = values_.find(key);
    // An equal value leaves `dirty_` alone, so setting the same number in every frame causes no
    // file write. The observer has been told of the key by then.
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    dirty_ = true;
}

void PrefsStore::eraseAll() {
    if (writeObserver_) writeObserver_({});  // every key
    values_.clear();
    dirty_ = true;
}

// The new text goes to a file beside the save and the rename comes last, so a failure in an
// earlier step leaves the old save as it was. `dirty_` stays set on failure, so a later call tries
// again.
bool PrefsStore::flush() {
    if (!dirty_) return true;
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    if (readOnly()) {
        writeError_ = "the save file found at start-up could not be read, so it is not replaced";
        return false;
    }
    const std::string tmp = file_ + ".tmp";
    const std::string data = serialize(values_);
    // Reads errno, so it has to run before `close` and `remove`, which may overwrite it.
    auto failed = [&](const std::string& step) {
        writeError_ = step + ": " + systemReason(errno);
        return false;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && errno == ENOENT) {
        // The first save of a fresh install: the data folder may not exist yet.
        std::error_code ec;
        // An error here is not looked at: the second open then fails and supplies the reason.
        std::filesystem::create_directories(std::filesystem::path(file_).parent_path(), ec);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    }
    if (fd < 0) return failed("creating " + tmp);
    if (!writeAll(fd, data)) {
        failed("writing " + tmp);
        ::close(fd);
        std::remove(tmp.c_str());
        return false;
    }
    // Synced before the rename, so that the save's name is not given to data that has yet to reach
    // the disk.
    if (::fsync(fd) != 0) {
        failed("syncing " + tmp);
        ::close(fd);
        std::remove(tmp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        failed("closing " + tmp);
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), file_.c_str()) != 0) {
        failed("renaming " + tmp + " to " + file_);
        std::remove(tmp.c_str());
        return false;
    }
    dirty_ = false;
    writeError_.clear();
    return true;
}

PrefsStore::SaveReport PrefsStore::flushWithRetry(double now) {
    SaveReport report;
    if (!dirty_ || (failing_ && now < nextAttempt_)) return report;
    if (flush()) {
        if (failing_) {
            failing_ = false;
            retryWait_ = 0;
            report = {SaveReport::Kind::Recovered, "saving works again: " + file_};
        }
        return report;
    }
    if (!failing_) {
        failing_ = true;
        retryWait_ = kFirstRetry;
        report = {SaveReport::Kind::Failed,
                  "the save file " + file_ + " cannot be written (" + writeError_ +
                      "); the game keeps running with its progress in memory and tries again, "
                      "less often while it keeps failing"};
    } else {
        // Failures at 10, 11 and 13 seconds set waits of 1, 2 and 4, so the next attempt is due at
        // 17. After a wait of 32 the doubled 64 is cut to 60.
        retryWait_ = std::min(retryWait_ * 2, kLastRetry);
    }
    nextAttempt_ = now + retryWait_;
    return report;
}

}  // namespace rt
