/*
 * Appends messages to a bounded in-memory queue, which the searches scan, and copies the more
 * serious ones to standard error.
 */
#include "runtime/Log.h"

#include <iostream>

namespace rt {

namespace {
constexpr size_t kKeep = 4096;
}

void Log::write(Level level, const std::string& text) {
    entries_.push_back({level, text});
    // Trimming after the push keeps 4096 entries: the 4097th message drops the oldest.
    if (entries_.size() > kKeep) entries_.pop_front();
    // Ruling out Silent as a level also keeps names[level] within its three entries.
    if (level >= echoLevel && echoLevel != Silent && level != Silent) {
        static const char* names[] = {"debug", "warning", "error"};
        std::cerr << "[" << names[level] << "] " << text << "\n";
    }
}

bool Log::contains(const std::string& text) const {
    for (auto& e : entries_) {
        if (e.text.find(text) != std::string::npos) return true;
    }
    return false;
}

int Log::count(const std::string& text) const {
    int n = 0;
    for (auto& e : entries_) n += e.text == text ? 1 : 0;
    return n;
}

}  // namespace rt
