/*
 * Finds the folders for saved data and for screenshots. picturesPath() prefers the user's pictures
 * folder, from the environment or the desktop's user-dirs.dirs file, and falls back on a folder
 * under prefPath().
 */
#include "runtime/backend/sdl/SdlPaths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/backend/sdl/SdlCheck.h"
#include "runtime/backend/sdl/SdlPtrs.h"

namespace rt::sdl {

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Stops at one character so that the root "/" survives; "/a//" becomes "/a".
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

}  // namespace

std::string prefPath() {
    // SDL creates this folder if needed and returns it with a trailing separator, which is cut off
    // below.
    SdlMemoryPtr<char> path(MW_SDL_CHECK(SDL_GetPrefPath("MidnightWard", "MidnightWard")));
    if (!path) return {};
    return withoutTrailingSlash(path.get());
}

// The last valid line wins, and a malformed one is passed over. With home "/home/u", the value
// "$HOME/Pictures" in quotes gives "/home/u/Pictures".
std::string xdgPicturesDir(const std::string& userDirsText, const std::string& home) {
    std::istringstream in(userDirsText);
    std::string found;
    for (std::string line; std::getline(in, line);) {
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) continue;
            value = home + value.substr(5);
        }
        if (value.empty() || value.front() != '/') continue;  // only absolute paths count
        found = value;
    }
    found = withoutTrailingSlash(found);
    // A pictures folder equal to the home folder, as from "$HOME/", counts as not set, so
    // screenshots do not land directly in home.
    if (!found.empty() && found == withoutTrailingSlash(home)) return {};
    return found;
}

std::string picturesPath() {
    namespace fs = std::filesystem;
    std::string pictures = env("XDG_PICTURES_DIR");
    if (pictures.empty()) {
        std::string config = env("XDG_CONFIG_HOME");
        if (config.empty() && !env("HOME").empty()) config = env("HOME") + "/.config";
        std::ifstream in(config + "/user-dirs.dirs");
        std::stringstream text;
        // A file that cannot be opened leaves the text empty, and the parser then finds no folder.
        if (in) text << in.rdbuf();
        pictures = xdgPicturesDir(text.str(), env("HOME"));
    }
    std::error_code ec;
    // The folder must already exist; a relative or missing one leads to the fallback below.
    if (!pictures.empty() && pictures.front() == '/' && fs::is_directory(pictures, ec)) {
        return withoutTrailingSlash(pictures) + "/Midnight Ward";
    }
    const std::string data = prefPath();
    return data.empty() ? std::string() : data + "/screenshots";
}

}  // namespace rt::sdl
