#include "platform/services/Analytics.h"

#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/services/LogText.h"

namespace kivrana {
namespace {

std::int64_t SystemUnixSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

JsonlAnalytics::JsonlAnalytics(std::filesystem::path file, Clock clock)
    : file_(std::move(file)), clock_(clock ? std::move(clock) : Clock(SystemUnixSeconds)) {}

void JsonlAnalytics::CustomEvent(const std::string& name, const AnalyticsParams& params) {
    // Ordered so that each line reads event, params, time, with the parameters as given.
    nlohmann::ordered_json line;
    line["event"] = name;
    nlohmann::ordered_json& fields = line["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) {
        nlohmann::ordered_json& field = fields[key];
        std::visit([&field](const auto& v) { field = v; }, value);
    }
    line["time"] = clock_();
    // Player text may hold broken UTF-8; replacing it keeps the line valid JSON instead of throwing.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    // One write of the whole line in append mode, so lines never interleave or tear.
    std::string error;
    std::FILE* f = OpenRegularFileToAppend(file_, &error);
    bool written = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    written = (f && std::fclose(f) == 0) && written;
    if (!written && !warned_) {
        warned_ = true;
        Log::Warning("analytics: cannot append to \"" + EscapeForLog(file_.string(), true) + "\"" +
                     (error.empty() ? "" : ": " + error));
    }
}

} // namespace kivrana
