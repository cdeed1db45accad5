#include "runtime/PrefsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace rt {

namespace {

uint32_t crc32(const std::string& s) {
    static uint32_t table[256];
    static bool init = false;
    if (!init) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        init = true;
    }
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : s) c = table[(c ^ ch) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string escape(const std::string& k) {
    std::string out;
    for (char c : k) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

bool unescape(const std::string& s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) return false;
        switch (s[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return false;
        }
    }
    return true;
}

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

}  // namespace

PrefsStore::PrefsStore(std::string file) : file_(std::move(file)) {}

std::string PrefsStore::serialize(const std::map<std::string, int32_t>& values) {
    std::string body = "MWSAVE " + std::to_string(kFormatVersion) + "\n";
    for (auto& [k, v] : values) body += escape(k) + "\t" + std::to_string(v) + "\n";
    char tail[64];
    std::snprintf(tail, sizeof tail, "#end %zu %08x\n", values.size(), crc32(body));
    return body + tail;
}

bool PrefsStore::parse(const std::string& text, std::map<std::string, int32_t>& out,
                       std::string& problem) {
    out.clear();
    if (text.rfind("MWSAVE ", 0) != 0) {
        problem = "it does not start with the save header";
        return false;
    }
    // The version first: a later format may differ in everything after the header line.
    const size_t headerEnd = text.find('\n');
    const std::string version =
        text.substr(7, headerEnd == std::string::npos ? std::string::npos : headerEnd - 7);
    if (version.empty() || version.size() > 9 ||
        version.find_first_not_of("0123456789") != std::string::npos) {
        problem = "its header is damaged";
        return false;
    }
    const int v = std::stoi(version);
    if (v > kFormatVersion) {
        problem = "it was written by a newer version of the game (format " + version + ")";
        return false;
    }
    if (v < 1) {
        problem = "its header is damaged";
        return false;
    }
    // The end line is the last line, complete with its newline.
    if (text.back() != '\n') {
        problem = "it is cut short (its last line is incomplete)";
        return false;
    }
    const size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
    const std::string last = text.substr(lastStart, text.size() - 1 - lastStart);
    if (last.rfind("#end ", 0) != 0) {
        problem = text.find("\n#end ") != std::string::npos ? "something follows its end line"
                                                            : "it is cut short (no end line)";
        return false;
    }
    size_t count = 0;
    unsigned crc = 0;
    int used = 0;
    if (std::sscanf(last.c_str(), "#end %zu %8x%n", &count, &crc, &used) != 2 ||
        static_cast<size_t>(used) != last.size()) {
        problem = "its end line is damaged";
        return false;
    }
    const std::string body = text.substr(0, lastStart);
    if (crc != crc32(body)) {
        problem = "its checksum does not match";
        return false;
    }
    std::istringstream in(body);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        const size_t tab = line.rfind('\t');
        std::string key;
        if (tab == std::string::npos || !unescape(line.substr(0, tab), key)) {
            problem = "a line is malformed";
            return false;
        }
        char* end = nullptr;
        errno = 0;
        const char* digits = line.c_str() + tab + 1;
        const long long value = std::strtoll(digits, &end, 10);
        if (errno != 0 || end == digits || *end != '\0' || value < INT32_MIN || value > INT32_MAX) {
            problem = "a value is not a 32-bit integer";
            return false;
        }
        out[key] = static_cast<int32_t>(value);
    }
    if (out.size() != count) {
        problem = "the number of entries does not match";
        return false;
    }
    return true;
}

bool PrefsStore::load() {
    values_.clear();
    dirty_ = false;
    problem_.clear();
    if (file_.empty()) return true;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return true;  // no save yet: a fresh start
    std::ifstream in(file_, std::ios::binary);
    std::stringstream ss;
    if (in) ss << in.rdbuf();
    std::map<std::string, int32_t> parsed;
    if (!in) {
        problem_ = "it cannot be read";
    } else if (parse(ss.str(), parsed, problem_)) {
        values_ = std::move(parsed);
        return true;
    }
    in.close();
    // Keep the damaged file for inspection; the next write must not replace it.
    std::string aside;
    for (int n = 1;; ++n) {
        aside = file_ + ".damaged-" + std::to_string(n);
        if (!std::filesystem::exists(aside, ec)) break;
    }
    std::filesystem::rename(file_, aside, ec);
    problem_ =
        "the save file " + file_ + " is damaged (" + problem_ + "); " +
        (ec ? "it could not be moved aside (" + ec.message() + ")" : "it was moved to " + aside) +
        " and the game starts from a fresh save";
    return false;
}

int32_t PrefsStore::get(const std::string& key, int32_t fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void PrefsStore::set(const std::string& key, int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    dirty_ = true;
}

void PrefsStore::eraseAll() {
    values_.clear();
    dirty_ = true;
}

bool PrefsStore::flush() {
    if (!dirty_) return true;
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    const std::string tmp = file_ + ".tmp";
    const std::string data = serialize(values_);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ENOENT) {
        // The first save of a fresh install: the data folder may not exist yet.
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(file_).parent_path(), ec);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    if (fd < 0) return false;
    bool ok = writeAll(fd, data);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), file_.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace rt
