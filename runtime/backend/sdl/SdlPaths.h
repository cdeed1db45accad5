// Where the player's data and pictures live on this machine.
#pragma once

#include <string>

namespace rt::sdl {

/// The player's data folder from SDL_GetPrefPath("MidnightWard", "MidnightWard") (created by
/// SDL if missing), without a trailing slash; empty when the system has none.
std::string prefPath();

/// The folder for the player's screenshots: "Midnight Ward" in the player's pictures folder
/// (XDG_PICTURES_DIR, from the environment or user-dirs.dirs) when it exists, else
/// "screenshots" in the data folder; empty when neither is known. Never the current folder.
std::string picturesPath();

/// The pictures folder named by the text of a user-dirs.dirs file (lines such as
/// XDG_PICTURES_DIR="$HOME/Pictures"), with $HOME replaced by `home`; empty when the file
/// names none, or names the home folder itself (which there means "no such folder").
std::string xdgPicturesDir(const std::string& userDirsText, const std::string& home);

}  // namespace rt::sdl
