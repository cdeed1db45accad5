/*
 * Mirrors a folder tree into a fresh temporary directory, which lives as long as the object. Reads
 * come from the original tree, while replacing and restoring act on the mirror alone.
 */
#include "tests/support/AssetCopy.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace game::test {

namespace {
void linkOrCopy(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_hard_link(from, to, ec);
    // Hard links cannot cross file systems, for one; a failure of this copy throws.
    if (ec) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}
}  // namespace

AssetCopy::AssetCopy(const std::string& original) : original_(original) {
    std::string pattern = (fs::temp_directory_path() / "mw-assets-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    // The iterator yields a directory before its contents, so the target folder exists by the time
    // a file is linked into it.
    for (auto& e : fs::recursive_directory_iterator(original_)) {
        const fs::path to = fs::path(path_) / fs::relative(e.path(), original_);
        if (e.is_directory())
            fs::create_directories(to);
        else if (e.is_regular_file())
            linkOrCopy(e.path(), to);
    }
}

AssetCopy::~AssetCopy() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string AssetCopy::read(const std::string& relative) const {
    std::ifstream in(fs::path(original_) / relative, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void AssetCopy::replace(const std::string& relative, const std::string& bytes) {
    const fs::path p = fs::path(path_) / relative;
    std::error_code ec;
    // The name must go first: opening the link itself with trunc would empty the data it shares
    // with the original.
    fs::remove(p, ec);
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void AssetCopy::restore(const std::string& relative) {
    const fs::path p = fs::path(path_) / relative;
    std::error_code ec;
    fs::remove(p, ec);
    // A file that replace() added and the original lacks just stays removed.
    if (fs::exists(fs::path(original_) / relative)) linkOrCopy(fs::path(original_) / relative, p);
}

}  // namespace game::test
