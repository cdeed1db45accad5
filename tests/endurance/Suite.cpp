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

// How a run ended, as the figures count it.
const char* const kOutcomes[] = {"ran",  "reported", "refused",   "unnamed", "aborted", "overflow",
                                 "hang", "killed",   "sanitizer", "leak",    "other"};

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
std::string classify(const test::ChildRun& run, const std::string& file,
                     const std::vector<std::string>& lines,
                     const std::vector<std::string>& baseline) {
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
    return outcome != "ran" && outcome != "reported" && outcome != "refused";
}

void Suite::Prepare() {
    std::string pattern = (fs::temp_directory_path() / "mw-endurance-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    work_ = pattern;
    std::ofstream(work_ + "/run.mws") << "frames 90\nscreenshot shot\n";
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
    kinds_ = {{"templates", templates},
              {"scenes", filesUnder(a, "Scenes", ".json")},
              {"clips", clips},
              {"tables", filesUnder(a, "data", ".tsv")},
              {"settings", filesUnder(a, "config", ".json")},
              {"atlases", filesUnder(a, "Images", ".atlas.json")},
              {"pictures", pictures}};
    if (!o_.kinds.empty()) {
        std::erase_if(kinds_, [&](const Kind& k) {
            return std::find(o_.kinds.begin(), o_.kinds.end(), k.name) == o_.kinds.end();
        });
    }
}

void Suite::RunCase(Case& c, test::AssetCopy& copy) {
    const Kind& kind = *std::find_if(kinds_.begin(), kinds_.end(),
                                     [&](const Kind& k) { return k.name == c.kind; });
    // Every case is made again from the seed, the kind and its number alone.
    std::uint64_t seed = o_.seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(c.index);
    for (char ch : c.kind) seed = seed * 131 + static_cast<unsigned char>(ch);
    Mutator m(seed);
    c.file = kind.files[seed % kind.files.size()];
    if (c.kind == "clips") {
        // As many animation clips in templates as sound clips, however many files each has.
        const auto& pool = (seed >> 7) % 2 == 0 && !animated_.empty() ? animated_ : kind.files;
        c.file = pool[(seed >> 9) % pool.size()];
    }
    const std::string original = copy.read(c.file);
    std::string damaged;
    const bool wav = c.file.size() > 4 && c.file.compare(c.file.size() - 4, 4, ".wav") == 0;
    if (c.kind == "clips" && !wav) {
        const auto [from, to] = animationSpan(original, seed >> 8);
        damaged = m.DamageWithin(original, from, to, Mutator::Form::Json, c.damage);
    } else {
        const Mutator::Form form = c.kind == "tables"     ? Mutator::Form::Tsv
                                   : c.kind == "pictures" ? Mutator::Form::Png
                                   : wav                  ? Mutator::Form::Wav
                                                          : Mutator::Form::Json;
        damaged = m.Damage(original, form, c.damage);
    }
    copy.replace(c.file, damaged);

    std::string save = copy.path() + "-save-XXXXXX";
    if (!mkdtemp(save.data())) throw std::runtime_error("mkdtemp failed");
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
    } else {
        std::string scene = c.kind == "tables" ? "GameScene" : "TitleScene";
        if (c.kind == "scenes") scene = stem(c.file.substr(7), ".json");
        argv.insert(argv.end(), {"game", copy.path(), save, scene, work_ + "/run.mws"});
    }
    // What the same run says on the pristine assets, once per run.
    std::vector<std::string> key(argv.begin() + 2, argv.end());
    key[1] = key[2] = "";
    std::vector<std::string> baseline;
    {
        std::unique_lock<std::mutex> lock(baselineMutex_);
        auto it = baselines_.find(key);
        if (it == baselines_.end()) {
            lock.unlock();
            copy.restore(c.file);
            const test::ChildRun pristine = test::ChildRun::Run(argv, o_.timeoutSeconds);
            copy.replace(c.file, damaged);
            lock.lock();
            it = baselines_.emplace(key, problemLines(pristine.output, copy.path(), save)).first;
        }
        baseline = it->second;
    }
    const test::ChildRun run = test::ChildRun::Run(argv, o_.timeoutSeconds);
    c.seconds = run.seconds;
    c.outcome = classify(run, c.file, problemLines(run.output, copy.path(), save), baseline);
    if (IsFailure(c.outcome)) {
        c.detail = run.Describe() + ": " + run.output.substr(0, 600);
        if (!o_.keepDir.empty()) {
            fs::create_directories(o_.keepDir);
            std::ofstream(o_.keepDir + "/" + c.kind + "-" + std::to_string(c.index) + "-" +
                              fs::path(c.file).filename().string(),
                          std::ios::binary)
                << damaged;
        }
    }
    copy.restore(c.file);
    std::error_code ec;
    fs::remove_all(save, ec);
}

int Suite::Run() {
    Prepare();
    std::vector<Case> cases;
    for (auto& k : kinds_) {
        if (k.files.empty()) continue;
        for (int i = 0; i < o_.casesPerKind; ++i) cases.push_back({k.name, i});
    }
    if (!o_.only.empty()) {
        const size_t colon = o_.only.find(':');
        const std::string kind = o_.only.substr(0, colon);
        const int index = std::stoi(o_.only.substr(colon + 1));
        cases = {{kind, index}};
    }
    const auto start = std::chrono::steady_clock::now();
    std::atomic<size_t> next{0};
    std::mutex mu;
    std::vector<std::thread> workers;
    for (int j = 0; j < std::max(1, o_.jobs); ++j) {
        workers.emplace_back([&] {
            test::AssetCopy copy(o_.assets);
            for (size_t i = next++; i < cases.size(); i = next++) {
                RunCase(cases[i], copy);
                if (IsFailure(cases[i].outcome)) {
                    std::lock_guard<std::mutex> lock(mu);
                    std::cout << "FAIL " << cases[i].kind << ":" << cases[i].index << " "
                              << cases[i].file << " (" << cases[i].damage
                              << "): " << cases[i].detail << "\n";
                }
            }
        });
    }
    for (auto& w : workers) w.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // The figures: one line per kind, one for all.
    std::map<std::string, std::map<std::string, int>> counts;
    std::map<std::string, double> slowest;
    for (auto& c : cases) {
        ++counts[c.kind][c.outcome];
        ++counts["all"][c.outcome];
        slowest[c.kind] = std::max(slowest[c.kind], c.seconds);
    }
    std::cout << "damaged assets, seed " << o_.seed << ", " << cases.size() << " cases in "
              << std::fixed << std::setprecision(1) << seconds << " s\n";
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
