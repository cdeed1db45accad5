// midnight-ward: the game's executable.
#include <iostream>

#include "app/GameApp.h"
#include "app/Options.h"

// Bad options print the error and usage to stderr and return 2; requested help goes to stdout and
// returns 0.
int main(int argc, char** argv) {
    game::Options options;
    if (auto error = game::Options::Parse(argc, argv, options)) {
        std::cerr << "midnight-ward: " << *error << "\n" << game::Options::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << game::Options::Usage();
        return 0;
    }
    return game::RunGame(options, argv[0]);
}
