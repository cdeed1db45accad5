#include "tests/endurance/Suite.h"

#include <stdlib.h>

#include <signal.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "tests/endurance/Mutator.h"
#include "tests/support/ChildRun.h"

namespace fs = std::filesystem;

namespace game::endurance {

namespace {

// Cases that once failed, each kept with its seed and number after its fault was mended; every
// run but --only runs them too.
struct Regression {
    const char* kind;
    std::uint64_t seed;
    int index;
};
const Regression kRegressions[] = {
    // A screenshot line whose name is longer than a file name can be: the picture could not be
    // written, and the backend's message with the whole name filled the output before the
    // driver's message naming the script.
    {"scripts", 2026, 10},
    {"scripts", 2026, 47},
    {"scripts", 2026, 78},
    // A scene whose image path, a span repeated, names an atlas that does not exist: the only
    // message named the missing atlas index, not the scene and the object that asked for it.
    {"scenes", 2026, 370},
    // An atlas index whose page name, a span repeated, names no file: the message named the
    // page it looked for ("not a regular file"), not the index that named it.
    {"atlases", 2026, 1941},
};

// How a run ended, as the figures count it.
const char* const kOutcomes[] = {"ran",       "reported", "refused",  "unmet", "unnamed",
                                 "lost",      "aborted",  "overflow", "hang",  "killed",
                                 "sanitizer", "leak",     "other"};

// The lines of a run's output that report a problem, with the folders of the run taken out, so
// that runs in different copies compare equal.
std::vector<std::string> problemLines(std::string out, const std::string& copy,
                                      const std::string& save) {
    for (const std::string* dir : {&save, &copy}) {
        for (size_t at = out.find(*dir); at != std::string::npos; at = out.find(*dir))
            out.replace(at, dir->size(), "DIR");
    }
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.find("[error]") != std::string::npos ||
            line.find("midnight-ward:") != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

// `baseline`: the problem lines the same run writes on the pristine assets (a piece that does
// not exist yet, say); only lines beyond those are the damaged file's.
// `script`: the damaged file is the driver script, whose expectations may fail (exit status 1).
std::string classify(const test::ChildRun& run, const std::string& file,
                     const std::vector<std::string>& lines,
                     const std::vector<std::string>& baseline, bool script) {
    const std::string& out = run.output;
    if (run.timedOut) return "hang";
    if (out.find("stack-overflow") != std::string::npos) return "overflow";
    if (out.find("LeakSanitizer") != std::string::npos) return "leak";
    if (out.find("out of memory") != std::string::npos ||
        out.find("allocation-size-too-big") != std::string::npos ||
        out.find("rss limit") != std::string::npos)
        return "killed";
    if (out.find("AddressSanitizer") != std::string::npos ||
        out.find("runtime error:") != std::string::npos)
        return "sanitizer";
    if (run.signal == SIGSEGV) return "overflow";
    if (run.signal == SIGKILL) return "killed";
    if (run.signal != 0) return "aborted";
    bool said = false;
    for (auto& l : lines)
        said = said || std::find(baseline.begin(), baseline.end(), l) == baseline.end();
    const bool named = out.find(file) != std::string::npos;
    if (run.exitCode == 2) return named ? "refused" : "unnamed";
    if (run.exitCode == 1 && script) return named ? "unmet" : "unnamed";
    if (run.exitCode != 0) return "other";
    if (said) return named ? "reported" : "unnamed";
    return "ran";
}

std::vector<std::string> filesUnder(const std::string& root, const std::string& sub,
                                    const std::string& suffix) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::exists(fs::path(root) / sub, ec)) return out;
    for (auto& e : fs::recursive_directory_iterator(fs::path(root) / sub)) {
        const std::string rel = fs::relative(e.path(), root).string();
        if (e.is_regular_file() && rel.size() > suffix.size() &&
            rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string readFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::string makeTempDir(const std::string& prefix) {
    std::string pattern = prefix + "XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// Whether the file at `p` holds `bytes`, followed by a hole of zeros up to `size` bytes when
// `size` is larger (a sparse save); only the written part is read.
bool holds(const std::string& p, const std::string& bytes, std::uint64_t size) {
    std::error_code ec;
    if (fs::file_size(p, ec) != std::max<std::uint64_t>(size, bytes.size()) || ec) return false;
    std::ifstream in(p, std::ios::binary);
    std::string head(bytes.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    return in.gcount() == static_cast<std::streamsize>(head.size()) && head == bytes;
}

std::string stem(const std::string& rel, const std::string& suffix) {
    return rel.substr(0, rel.size() - suffix.size());
}

// The span of the "animation" object in a template's text: from its key to its closing brace.
std::pair<size_t, size_t> animationSpan(const std::string& s, std::uint64_t pick) {
    std::vector<size_t> keys;
    for (size_t at = s.find("\"animation\""); at != std::string::npos;
         at = s.find("\"animation\"", at + 1))
        keys.push_back(at);
    if (keys.empty()) return {0, s.size()};
    const size_t at = keys[pick % keys.size()];
    size_t i = s.find('{', at);
    int depth = 0;
    for (; i < s.size(); ++i) {
        if (s[i] == '{') ++depth;
        if (s[i] == '}' && --depth == 0) return {at, i + 1};
    }
    return {at, s.size()};
}

}  // namespace

Suite::Suite(Options o) : o_(std::move(o)) {}

bool Suite::IsFailure(const std::string& outcome) {
    return outcome != "ran" && outcome != "reported" && outcome != "refused" && outcome != "unmet";
}

Suite::Baseline Suite::BaselineFor(const std::vector<std::string>& key,
                                   const std::function<Baseline()>& run) {
    {
        std::lock_guard<std::mutex> lock(baselineMutex_);
        auto it = baselines_.find(key);
        if (it != baselines_.end()) return it->second;
    }
    // Two workers may both make it; they make the same.
    Baseline made = run();
    std::lock_guard<std::mutex> lock(baselineMutex_);
    return baselines_.emplace(key, std::move(made)).first->second;
}

void Suite::MakeSaveSeeds(const std::vector<std::string>& names) {
    // Real saves, written by playing the first stage part-way: its walkthrough cut after a
    // quarter, a half, three quarters of its commands, and whole. Its checks stay in (a cut
    // at a command still meets every check before it); its screenshots are left out.
    const std::string script = readFile(o_.scripts + "/first_stage.mws");
    std::vector<std::string> commands;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line.rfind("screenshot", 0) == 0) continue;
        commands.push_back(line);
    }
    fs::create_directories(work_ + "/seeds");
    std::vector<std::thread> runs;
    std::vector<std::string> problems(names.size());
    for (size_t k = 0; k < names.size(); ++k) {
        runs.emplace_back([&, k] {
            const size_t n = commands.size() * (k + 1) / names.size();
            std::string part;
            for (size_t i = 0; i < n; ++i) part += commands[i] + "\n";
            const std::string dir = work_ + "/seeds/" + names[k];
            fs::create_directories(dir + "/save");
            writeFile(dir + "/play.mws", part);
            const test::ChildRun run = test::ChildRun::Run(
                {o_.self, "--child", "game", o_.assets, dir + "/save", "", dir + "/play.mws"}, 600);
            const std::string save = readFile(dir + "/save/save.dat");
            if (run.exitCode != 0 || save.rfind("MWSAVE ", 0) != 0)
                problems[k] = names[k] + ": " + run.Describe() + ": " + run.output.substr(0, 600);
            // The seal must make a real save again byte for byte, or the sealed damage
            // would stop at the checksum and test nothing behind it.
            if (problems[k].empty() && Mutator::Seal(save, true) != save)
                problems[k] = names[k] + ": the suite's seal differs from the save's writer";
            writeFile(work_ + "/seeds/" + names[k] + ".dat", save);
        });
    }
    for (auto& r : runs) r.join();
    for (auto& p : problems) {
        if (!p.empty()) throw std::runtime_error("cannot play the seed saves: " + p);
    }
}

void Suite::Prepare() {
    std::string pattern = (fs::temp_directory_path() / "mw-endurance-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    work_ = pattern;
    std::ofstream(work_ + "/run.mws") << "frames 90\nscreenshot shot\n";
    // A damaged save is played a little: the arrows, the bag, a few places of the room, a
    // return from the background, so that what it holds is drawn and used.
    std::ofstream(work_ + "/save.mws") << "frames 60\n"
                                          "tapxy 480 -300\nframes 30\ntapxy -480 -300\n"
                                          "frames 30\ntapxy -380 -860\nframes 20\n"
                                          "tapxy 0 0\nframes 20\ntapxy 200 300\nframes 20\n"
                                          "background\nforeground\nframes 30\n"
                                          "screenshot shot\n";
    const std::string& a = o_.assets;
    auto pictures = filesUnder(a, "Images", ".png");
    auto sounds = filesUnder(a, "Sounds", ".wav");
    auto templates = filesUnder(a, "Prefabs", ".json");
    for (auto& t : templates) {
        if (readFile(a + "/" + t).find("\"animation\"") != std::string::npos)
            animated_.push_back(t);
    }
    std::vector<std::string> clips = animated_;
    clips.insert(clips.end(), sounds.begin(), sounds.end());
    std::vector<std::string> scripts;
    for (auto& f : filesUnder(o_.scripts, "", ".mws")) {
        if (f.find('/') == std::string::npos && f.find(".after.") == std::string::npos)
            scripts.push_back(f);
    }
    const std::vector<std::string> seeds{"first_stage-1of4", "first_stage-2of4", "first_stage-3of4",
                                         "first_stage-4of4"};
    kinds_ = {{"templates", templates},
              {"scenes", filesUnder(a, "Scenes", ".json")},
              {"clips", clips},
              {"tables", filesUnder(a, "data", ".tsv")},
              {"settings", filesUnder(a, "config", ".json")},
              {"atlases", filesUnder(a, "Images", ".atlas.json")},
              {"pictures", pictures},
              {"saves", seeds},
              {"scripts", scripts}};
    if (!o_.kinds.empty()) {
        std::erase_if(kinds_, [&](const Kind& k) {
            return std::find(o_.kinds.begin(), o_.kinds.end(), k.name) == o_.kinds.end();
        });
    }
    const bool saves =
        std::any_of(kinds_.begin(), kinds_.end(), [](const Kind& k) { return k.name == "saves"; });
    if (saves && (o_.only.empty() || o_.only.rfind("saves:", 0) == 0)) MakeSaveSeeds(seeds);
}

void Suite::RunCase(Case& c, test::AssetCopy& copy) {
    const Kind& kind = *std::find_if(kinds_.begin(), kinds_.end(),
                                     [&](const Kind& k) { return k.name == c.kind; });
    // Every case is made again from the seed, the kind and its number alone.
    std::uint64_t seed = (c.seed != 0 ? c.seed : o_.seed) * 0x9E3779B97F4A7C15ull +
                         static_cast<std::uint64_t>(c.index);
    for (char ch : c.kind) seed = seed * 131 + static_cast<unsigned char>(ch);
    Mutator m(seed);
    c.file = kind.files[seed % kind.files.size()];
    if (c.kind == "clips") {
        // As many animation clips in templates as sound clips, however many files each has.
        const auto& pool = (seed >> 7) % 2 == 0 && !animated_.empty() ? animated_ : kind.files;
        c.file = pool[(seed >> 9) % pool.size()];
    }
    const bool isSave = c.kind == "saves", isScript = c.kind == "scripts";
    const bool isAsset = !isSave && !isScript;
    const std::string original = isSave     ? readFile(work_ + "/seeds/" + c.file + ".dat")
                                 : isScript ? readFile(o_.scripts + "/" + c.file)
                                            : copy.read(c.file);
    std::string damaged;
    const bool wav = c.file.size() > 4 && c.file.compare(c.file.size() - 4, 4, ".wav") == 0;
    if (c.kind == "clips" && !wav) {
        const auto [from, to] = animationSpan(original, seed >> 8);
        damaged = m.DamageWithin(original, from, to, Mutator::Form::Json, c.damage);
    } else {
        const Mutator::Form form = c.kind == "tables"     ? Mutator::Form::Tsv
                                   : c.kind == "pictures" ? Mutator::Form::Png
                                   : isSave               ? Mutator::Form::Save
                                   : isScript             ? Mutator::Form::Script
                                   : wav                  ? Mutator::Form::Wav
                                                          : Mutator::Form::Json;
        damaged = m.Damage(original, form, c.damage);
    }
    const std::uint64_t sparse = m.SparseSize();
    if (isAsset) copy.replace(c.file, damaged);

    const std::string save = makeTempDir(copy.path() + "-save-");
    // A damaged script runs from a folder of the worker's own, always at the same path.
    const std::string scriptDir = copy.path() + "-scripts";
    const std::string script = scriptDir + "/" + c.file;
    std::vector<std::string> argv{o_.self, "--child"};
    if (c.kind == "templates" || (c.kind == "clips" && !wav)) {
        argv.insert(argv.end(), {"template", copy.path(), save, stem(c.file, ".json")});
    } else if (c.kind == "clips") {
        argv.insert(argv.end(), {"sound", copy.path(), save, stem(c.file, ".wav")});
    } else if (c.kind == "atlases") {
        argv.insert(argv.end(), {"atlas", copy.path(), save, stem(c.file, ".atlas.json")});
    } else if (c.kind == "pictures") {
        // Images/Room_Texture2.1.png belongs to the atlas Images/Room_Texture2.
        std::string atlas = stem(c.file, ".png");
        atlas = atlas.substr(0, atlas.rfind('.'));
        argv.insert(argv.end(), {"atlas", copy.path(), save, atlas});
    } else if (isSave) {
        // The game scene, where the save's room, bag and flags are used.
        argv.insert(argv.end(), {"game", copy.path(), save, "GameScene", work_ + "/save.mws"});
    } else if (isScript) {
        // As the scenario scripts run: from the start, as a player starts the game.
        argv.insert(argv.end(), {"game", copy.path(), save, "", script});
    } else {
        std::string scene = c.kind == "tables" ? "GameScene" : "TitleScene";
        if (c.kind == "scenes") scene = stem(c.file.substr(7), ".json");
        argv.insert(argv.end(), {"game", copy.path(), save, scene, work_ + "/run.mws"});
    }
    // What the same run says on the pristine input, once per run: the original asset in the
    // copy, the undamaged seed save, the original script.
    std::vector<std::string> key(argv.begin() + 2, argv.end());
    key[1] = key[2] = "";
    if (isSave) key.push_back(c.file);
    const Baseline baseline = BaselineFor(key, [&] {
        const std::string dir = makeTempDir(copy.path() + "-pristine-");
        std::vector<std::string> pristine = argv;
        pristine[4] = dir;
        if (isAsset) copy.restore(c.file);
        if (isSave) writeFile(dir + "/save.dat", original);
        if (isScript) {
            fs::create_directories(scriptDir);
            writeFile(script, original);
        }
        const test::ChildRun run = test::ChildRun::Run(pristine, o_.timeoutSeconds * 4);
        if (isAsset) copy.replace(c.file, damaged);
        Baseline b{problemLines(run.output, copy.path(), dir), run.seconds};
        std::error_code ec;
        fs::remove_all(dir, ec);
        return b;
    });

    // Saves kept aside earlier (a third of the cases): the game must take the next free number
    // and leave them as they are.
    std::vector<std::string> kept;
    if (isSave) {
        for (int n = 1, have = (seed >> 11) % 3 == 0 ? 1 + static_cast<int>((seed >> 13) % 2) : 0;
             n <= have; ++n) {
            kept.push_back("an earlier damaged save, number " + std::to_string(n) + "\n");
            writeFile(save + "/save.dat.damaged-" + std::to_string(n), kept.back());
        }
        writeFile(save + "/save.dat", damaged);
        if (sparse > damaged.size()) {
            std::error_code ec;
            fs::resize_file(save + "/save.dat", sparse, ec);
            if (ec) throw std::runtime_error("cannot make a sparse save: " + ec.message());
        }
    }
    if (isScript) {
        fs::create_directories(scriptDir);
        writeFile(script, damaged);
    }
    // A script runs as long as its pristine self and then some (its lines may be repeated).
    const double timeout =
        isScript ? std::max(o_.timeoutSeconds, baseline.seconds * 4) : o_.timeoutSeconds;
    const test::ChildRun run = test::ChildRun::Run(argv, timeout);
    c.seconds = run.seconds;
    const std::string named = isSave ? "save.dat" : c.file;
    c.outcome =
        classify(run, named, problemLines(run.output, copy.path(), save), baseline.lines, isScript);
    if (isSave && !IsFailure(c.outcome)) {
        // The keeping rule: a save found damaged is renamed to the first free
        // save.dat.damaged-N, whole; copies kept before stay as they are; an unreadable one is
        // left where it is.
        std::string lost;
        for (size_t n = 0; n < kept.size(); ++n) {
            if (!holds(save + "/save.dat.damaged-" + std::to_string(n + 1), kept[n], 0))
                lost = "the copy kept earlier as save.dat.damaged-" + std::to_string(n + 1) +
                       " changed";
        }
        const std::string next = save + "/save.dat.damaged-" + std::to_string(kept.size() + 1);
        const bool movedAside = run.output.find("it was moved to") != std::string::npos;
        if (movedAside && !holds(next, damaged, sparse))
            lost = "the damaged save is not kept whole as " + fs::path(next).filename().string();
        if (!movedAside && fs::exists(next)) lost = "a save was moved aside without a word";
        if (run.exitCode == 2 && !holds(save + "/save.dat", damaged, sparse))
            lost = "the game refused the save but did not leave it as it was";
        if (!lost.empty()) {
            c.outcome = "lost";
            c.detail = lost + "; ";
        }
    }
    if (IsFailure(c.outcome)) {
        c.detail += run.Describe() + ": " + run.output.substr(0, 600);
        if (!o_.keepDir.empty()) {
            fs::create_directories(o_.keepDir);
            std::ofstream(o_.keepDir + "/" + c.kind + "-" + std::to_string(c.index) + "-" +
                              fs::path(c.file).filename().string(),
                          std::ios::binary)
                << damaged;
        }
    }
    if (isAsset) copy.restore(c.file);
    std::error_code ec;
    fs::remove_all(save, ec);
}

int Suite::Run() {
    Prepare();
    // Kind after kind for each number, so that a run stopped at its time limit has figures for
    // every kind.
    // The kept regression cases first.
    std::vector<Case> cases;
    for (const Regression& r : kRegressions) {
        if (std::any_of(kinds_.begin(), kinds_.end(),
                        [&](const Kind& k) { return k.name == r.kind && !k.files.empty(); }))
            cases.push_back({r.kind, r.index, r.seed});
    }
    for (int i = 0; i < o_.casesPerKind; ++i) {
        for (auto& k : kinds_) {
            if (!k.files.empty()) cases.push_back({k.name, i});
        }
    }
    if (!o_.only.empty()) {
        const size_t colon = o_.only.find(':');
        const std::string kind = o_.only.substr(0, colon);
        const int index = std::stoi(o_.only.substr(colon + 1));
        cases = {{kind, index}};
    }
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0}, failed{0};
    std::mutex mu;
    std::vector<std::thread> workers;
    for (int j = 0; j < std::max(1, o_.jobs); ++j) {
        workers.emplace_back([&] {
            test::AssetCopy copy(o_.assets);
            for (size_t i = next++; i < cases.size(); i = next++) {
                if (o_.budgetSeconds > 0 && elapsed() >= o_.budgetSeconds) break;
                RunCase(cases[i], copy);
                const bool failure = IsFailure(cases[i].outcome);
                failed += failure ? 1 : 0;
                const size_t n = ++done;
                std::lock_guard<std::mutex> lock(mu);
                if (o_.verbose && !failure) {
                    std::cout << cases[i].outcome << " " << cases[i].kind << ":" << cases[i].index
                              << " " << cases[i].file << " (" << cases[i].damage << ")\n";
                }
                if (failure) {
                    std::cout << "FAIL " << cases[i].kind << ":" << cases[i].index
                              << (cases[i].seed != 0 ? " seed " + std::to_string(cases[i].seed)
                                                     : std::string())
                              << " " << cases[i].file << " (" << cases[i].damage
                              << "): " << cases[i].detail << "\n";
                }
                // A long run says how far it is, so that a stopped one still has figures.
                if (n % 1000 == 0) {
                    std::cout << "progress: " << n << " of " << cases.size() << " cases, " << failed
                              << " failed, " << static_cast<long>(elapsed()) << " s" << std::endl;
                }
            }
            std::error_code ec;
            fs::remove_all(copy.path() + "-scripts", ec);
        });
    }
    for (auto& w : workers) w.join();
    const double seconds = elapsed();
    const size_t ran = done, planned = cases.size();
    std::erase_if(cases, [](const Case& c) { return c.outcome.empty(); });

    // The figures: one line per kind, one for all.
    std::map<std::string, std::map<std::string, int>> counts;
    std::map<std::string, double> slowest;
    for (auto& c : cases) {
        ++counts[c.kind][c.outcome];
        ++counts["all"][c.outcome];
        slowest[c.kind] = std::max(slowest[c.kind], c.seconds);
    }
    std::cout << "damaged inputs, seed " << o_.seed << ", " << ran << " cases in " << std::fixed
              << std::setprecision(1) << seconds << " s";
    if (ran < planned) std::cout << " (stopped at the time limit; " << planned << " were planned)";
    std::cout << "\n";
    std::cout << std::left << std::setw(10) << "kind" << std::right << std::setw(6) << "cases";
    for (const char* out : kOutcomes) std::cout << std::setw(10) << out;
    std::cout << std::setw(10) << "slowest"
              << "\n";
    int failures = 0;
    std::vector<std::string> rows;
    for (auto& k : kinds_) rows.push_back(k.name);
    rows.push_back("all");
    for (auto& name : rows) {
        auto& row = counts[name];
        int total = 0;
        for (auto& [outcome, n] : row) total += n;
        if (total == 0) continue;
        std::cout << std::left << std::setw(10) << name << std::right << std::setw(6) << total;
        for (const char* out : kOutcomes) {
            std::cout << std::setw(10) << row[out];
            if (name == "all" && IsFailure(out)) failures += row[out];
        }
        if (name == "all")
            std::cout << std::setw(10) << "";
        else
            std::cout << std::setw(9) << std::setprecision(2) << slowest[name] << "s";
        std::cout << "\n";
    }
    std::error_code ec;
    fs::remove_all(work_, ec);
    std::cout << (failures == 0 ? "all cases ended cleanly\n"
                                : std::to_string(failures) + " cases failed\n");
    return failures == 0 ? 0 : 1;
}

}  // namespace game::endurance
