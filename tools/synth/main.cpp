// mw-synth: renders one sound recipe to a WAV file, or reports the levels of WAV files.
//
//   mw-synth <recipe.json> <out.wav>     render (prints the clip's levels)
//   mw-synth --raw <recipe.json> <out.wav>  render without loudness matching, to balance parts
//   mw-synth --measure <clip.wav>...     print a levels table of existing clips
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "AudioBuffer.h"
#include "Loudness.h"
#include "RecipeJson.h"
#include "Song.h"
#include "SoundEffect.h"
#include "SynthError.h"
#include "WavFile.h"

namespace {

using namespace synth;

// The columns must stay in step with kTableHead. snprintf cuts a row at 255 characters, so a very
// long name loses the end of its row instead of overrunning the buffer.
std::string levelsRow(const std::string& name, const AudioBuffer& audio) {
    const Levels lv = measureLevels(audio);
    char line[256];
    std::snprintf(line, sizeof line,
                  "| %-16s | %2d | %6.2f | %6.1f | %6.1f | %6.1f | %6.1f | %.4f |", name.c_str(),
                  audio.channelCount(), lv.seconds, lv.peakDb, lv.rmsDb, lv.integrated,
                  lv.momentary, lv.seamJump);
    return line;
}

const char* kTableHead =
    "| clip             | ch | length | peak   | RMS    | LUFS-I | LUFS-M | seam   |\n"
    "|------------------|----|--------|--------|--------|--------|--------|--------|";

// Parses the recipe and lets its "kind" choose the renderer. Problems are thrown for main to
// report, and without matchLoudness the clip keeps the level it was rendered at.
AudioBuffer renderRecipe(const std::string& path, bool matchLoudness) {
    std::ifstream in(path);
    if (!in) throw SynthError(path + ": cannot open");
    Json recipe;
    try {
        recipe = Json::parse(in);
    } catch (const Json::parse_error& e) {
        throw SynthError(path + ": " + e.what());
    }
    // Field errors start with the bare file name: "sounds/door.json" is reported as "door.json".
    const std::string where = std::filesystem::path(path).filename().string();
    // value() throws on anything but an object, so a recipe that is, say, an array gets an empty
    // kind and ends in the "kind" error below.
    const std::string kind = recipe.is_object() ? recipe.value("kind", "") : "";
    AudioBuffer audio;
    if (kind == "effect") {
        const SoundEffect fx = SoundEffect::fromJson(recipe, where);
        audio = fx.render();
        if (matchLoudness) normalise(audio, fx.loudness(), false);
    } else if (kind == "music") {
        const Song song = Song::fromJson(recipe, where);
        audio = song.render();
        if (matchLoudness) normalise(audio, song.loudness(), true);
    } else {
        throw SynthError(where + ": \"kind\" must be \"effect\" or \"music\"");
    }
    return audio;
}

}  // namespace

// Exit codes are 0 for success, 1 for a reported exception and 2 for wrong usage.
int main(int argc, char** argv) {
    try {
        // Tested first, because --measure with one clip also has the three arguments of a plain
        // render. Rows are printed as clips are read, so an unreadable clip ends the table after
        // the rows before it.
        if (argc >= 3 && std::string(argv[1]) == "--measure") {
            std::cout << kTableHead << "\n";
            for (int i = 2; i < argc; ++i)
                std::cout << levelsRow(std::filesystem::path(argv[i]).stem().string(),
                                       readWav(argv[i]))
                          << "\n";
            return 0;
        }
        const bool raw = argc == 4 && std::string(argv[1]) == "--raw";
        if (argc != 3 && !raw) {
            std::cerr << "usage: mw-synth [--raw] <recipe.json> <out.wav>\n"
                         "       mw-synth --measure <clip.wav>...\n";
            return 2;
        }
        // --raw shifts both paths along by one argument.
        const std::string recipe = argv[raw ? 2 : 1];
        const std::string out = argv[raw ? 3 : 2];
        // Rendering finishes before anything is written, so a bad recipe leaves an existing output
        // clip as it was.
        const AudioBuffer audio = renderRecipe(recipe, !raw);
        writeWav(out, audio);
        std::cout << levelsRow(std::filesystem::path(out).stem().string(), audio) << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "mw-synth: " << e.what() << "\n";
        return 1;
    }
}
