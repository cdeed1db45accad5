#include "runtime/services/Analytics.h"

#include <chrono>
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
    std::ofstream out(file_, std::ios::app);
    if (out) out << j.dump() << "\n";
}

}  // namespace rt::services
