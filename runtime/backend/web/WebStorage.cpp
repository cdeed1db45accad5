#include "runtime/backend/web/WebStorage.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <cstdlib>

namespace rt::web {

namespace {

// clang-format off (JavaScript: the formatter would split its operators)
EM_JS(int, mw_storage_ok, (), { return Module.mwStorageProblem ? 0 : 1; });

EM_JS(char*, mw_storage_problem, (), {
    const text = String(Module.mwStorageProblem || "");
    const n = lengthBytesUTF8(text) + 1;
    const p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});

// The copy itself and its retries live in pre.js (Module.mwSaveToStorage).
EM_JS(void, mw_storage_save, (), {
    if (Module.mwSaveToStorage) Module.mwSaveToStorage();
});
// clang-format on

}  // namespace

bool WebStorage::available() {
    return mw_storage_ok() != 0;
}

std::string WebStorage::problem() {
    char* p = mw_storage_problem();
    std::string text = p ? p : "";
    std::free(p);
    return text;
}

void WebStorage::afterFrame(const std::string& saveFile) {
    struct stat st {};
    const bool exists = ::stat(saveFile.c_str(), &st) == 0;
    const auto ino = exists ? static_cast<unsigned long long>(st.st_ino) : 0ULL;
    const long long size = exists ? static_cast<long long>(st.st_size) : -1;
    const long long mtime = exists ? static_cast<long long>(st.st_mtime) : 0;
    const bool changed = !seen_ || ino != lastIno_ || size != lastSize_ || mtime != lastMtime_;
    const bool first = !seen_;
    seen_ = true;
    lastIno_ = ino;
    lastSize_ = size;
    lastMtime_ = mtime;
    // The first look only learns what start-up found; nothing has been written yet.
    if (first || !changed || !exists || !available()) return;
    ++requested_;
    mw_storage_save();
}

}  // namespace rt::web
