// Where screenshots go: the player's pictures folder as user-dirs.dirs names it.
#include "runtime/backend/sdl/SdlPaths.h"

#include <gtest/gtest.h>

namespace rt::sdl::test {
namespace {

TEST(SdlPaths, PicturesFolderFromUserDirs) {
    struct Case {
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/cat/Pictures"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder/\"\n",
         "/home/cat/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/pictures\"\n", "/srv/pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},  // the home folder itself means "none"
        {"XDG_PICTURES_DIR=\"relative/path\"\n", ""},
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""},  // the format wants quotes
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(xdgPicturesDir(c.text, "/home/cat"), c.want) << c.text;
}

}  // namespace
}  // namespace rt::sdl::test
