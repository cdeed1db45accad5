// mw-atlas-quantise: copies a packed atlas into the game's assets folder with each page turned
// into a palette PNG by pngquant where that cannot be seen (at least --min-psnr dB against the
// packed page), and left as it was where it could.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/atlas/AtlasError.h"
#include "tools/atlas/PagePsnr.h"
#include "tools/atlas/PngImage.h"

namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "usage: mw-atlas-quantise [options] <packed.atlas.json> <out-dir>\n"
    "Writes <out-dir>/<name>.atlas.json and its pages, each a palette PNG where it stays within\n"
    "--min-psnr of the packed page, else the packed page itself.\n"
    "options:\n"
    "  --pngquant FILE  the pngquant program (default: pngquant on PATH)\n"
    "  --min-psnr DB    least PSNR of a palette page, premultiplied RGBA (default 45)\n"
    "  --verbose        print what was written\n";

/// Runs a program with its arguments, without a shell; true when it exits with status 0.
bool run(const std::vector<std::string>& args) {
    // The pointers lead into the strings of `args`, which stay alive through the exec, and execvp
    // needs the null pointer to find the end of the list. The const_cast only fits its signature.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // execvp returns only when the program could not be started. _exit then ends the child
        // without flushing the stream buffers it copied from the parent, and 127 reaches the
        // caller as an ordinary failure.
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return false;
    // A child ended by a signal has no exit status, so WIFEXITED is asked first and such a run
    // counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Puts a finished file in place of the old one by renaming, so a reader meets either the old file
// or the new one. Both paths must be on one filesystem, which holds here because the temporary
// files are made in the output folder.
void replace(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) throw atlas::AtlasError("cannot write " + to.string() + ": " + ec.message());
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::string pngquant = "pngquant";
        double minPsnr = 45;
        bool verbose = false;
        std::vector<std::string> rest;
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            auto value = [&]() -> std::string {
                if (i + 1 >= argc) throw atlas::AtlasError("option " + a + " wants a value");
                return argv[++i];
            };
            if (a == "--help" || a == "-h") {
                std::cout << kUsage;
                return 0;
            } else if (a == "--pngquant") {
                pngquant = value();
            } else if (a == "--min-psnr") {
                minPsnr = std::stod(value());
            } else if (a == "--verbose") {
                verbose = true;
            } else if (a.rfind("--", 0) == 0) {
                throw atlas::AtlasError("unknown option " + a);
            } else {
                rest.push_back(a);
            }
        }
        if (rest.size() != 2) {
            std::cerr << kUsage;
            return 2;
        }
        const fs::path index = rest[0];
        const fs::path out = rest[1];
        const std::string suffix = ".atlas.json";
        const std::string indexName = index.filename().string();
        // The comparison with <= also refuses a file called just ".atlas.json", which would leave
        // an empty base name.
        if (indexName.size() <= suffix.size() ||
            indexName.compare(indexName.size() - suffix.size(), suffix.size(), suffix) != 0)
            throw atlas::AtlasError(index.string() + " is not an atlas index (*.atlas.json)");
        const std::string base = indexName.substr(0, indexName.size() - suffix.size());

        std::ifstream in(index);
        if (!in) throw atlas::AtlasError("cannot read " + index.string());
        nlohmann::json j;
        in >> j;
        fs::create_directories(out);
        const auto& pages = j.at("pages");
        for (const auto& p : pages) {
            const std::string page = p.get<std::string>();
            // Page names in the index are relative to the folder of the index itself.
            const fs::path src = index.parent_path() / page;
            const fs::path dst = out / page;
            const fs::path tmp = out / (page + ".quantised.tmp");
            // A file left by an interrupted run must go first, or it could be taken for what
            // pngquant writes now.
            fs::remove(tmp);
            bool palette = false;
            double psnr = 0;
            // Asks for at most 256 colours without dithering, at the slowest and most thorough
            // speed, and without metadata. "--" keeps a path that begins with a dash from being
            // read as an option.
            if (run({pngquant, "--force", "--nofs", "--speed", "1", "--strip", "--output",
                     tmp.string(), "256", "--", src.string()})) {
                psnr = atlas::pagePsnr(atlas::PngImage::load(src.string()),
                                       atlas::PngImage::load(tmp.string()));
                // The palette page must pass on quality and also be smaller than the packed one.
                // When pngquant fails, `palette` stays false and the packed page is used, with the
                // PSNR printed as 0.
                palette = psnr >= minPsnr && fs::file_size(tmp) < fs::file_size(src);
            }
            if (palette) {
                replace(tmp, dst);
            } else {
                fs::remove(tmp);
                // The packed page is copied under the temporary name too, so in both cases the
                // page appears by a rename and not as a half-written copy.
                fs::copy_file(src, tmp, fs::copy_options::overwrite_existing);
                replace(tmp, dst);
            }
            if (verbose) {
                std::cout << dst.string() << ": " << (palette ? "palette" : "kept as packed")
                          << ", " << fs::file_size(dst) << " bytes (packed " << fs::file_size(src)
                          << "), PSNR " << psnr << " dB\n";
            }
        }
        // Pages an earlier, larger build of this atlas left behind.
        for (size_t n = pages.size();; ++n) {
            // Page numbers start at 0, so with 3 pages now the first possible leftover is number
            // 3. The loop stops at the first number that has no file.
            const fs::path stale = out / (base + "." + std::to_string(n) + ".png");
            if (!fs::exists(stale)) break;
            fs::remove(stale);
        }
        // The index last: it is what the build waits for.
        const fs::path tmpIndex = out / (indexName + ".tmp");
        // Copied under another name and then renamed, so whoever waits for the index cannot see
        // part of it.
        fs::copy_file(index, tmpIndex, fs::copy_options::overwrite_existing);
        replace(tmpIndex, out / indexName);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "mw-atlas-quantise: " << e.what() << "\n";
        return 1;
    }
}
