#include "runtime/services/Analytics.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace rt::services {

void HouseAnalytics::logEvent(const std::string& name, const Params& params) {
    if (file_.empty()) return;
    nlohmann::json j;
    j["event"] = name;
    j["time"] = std::chrono::duration_cast<std::chrono::seconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
    if (!params.empty()) j["params"] = params;
    const std::string line = j.dump() + "\n";
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto st = fs::status(file_, ec);
    // Only ever append to a plain file of our own: a pipe or device in its place is left alone.
    if (fs::exists(st) && !fs::is_regular_file(st)) return;
    if (fs::exists(st) && fs::file_size(file_, ec) + line.size() > limit_) {
        fs::rename(file_, file_ + ".1", ec);
        if (ec) return;  // keep what is there rather than grow past the limit
    }
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (out) out << line;
}

}  // namespace rt::services
