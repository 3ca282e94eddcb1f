/*
 * Decides whether an interstitial may go on screen and remembers the outcome between runs. The
 * constructor loads the request count and the time of the last ad from a small JSON file. Allow
 * counts the request, tests it against the skipped starts and then against the interval, and
 * writes the state back whatever the answer.
 */
#include "platform/services/ads/InterstitialCap.h"

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/store/DataDirSync.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

namespace kivrana {

InterstitialCap::InterstitialCap(int skippedStarts, double intervalSeconds, std::filesystem::path file,
                                 double startedAt)
    : skippedStarts_(std::clamp(skippedStarts, 0, kMostSkipped)), intervalSeconds_(intervalSeconds),
      file_(std::move(file)), startedAt_(startedAt) {
    Read();
}

// A missing file is a fresh install; a bad one is logged and counts as one too.
void InterstitialCap::Read() {
    std::error_code ec;
    if (file_.empty() || !std::filesystem::exists(file_, ec)) {
        return;
    }
    std::string text, problem;
    nlohmann::json state;
    if (!ReadRegularFile(file_, 4096, &text, &problem) || !JsonText::Parse(text, &state, &problem)) {
        Log::Warning(file_.string() + ": " + problem + "; the ad network starts afresh");
        return;
    }
    auto requests = state.find("requests");
    auto shown = state.find("last_shown");
    // find() on JSON that is not an object gives end(), so the two lookups may come before this
    // test.
    if (!state.is_object() || requests == state.end() || !requests->is_number_integer() ||
        (shown != state.end() && !shown->is_number())) {
        Log::Warning(file_.string() + ": not the ad network's state; it starts afresh");
        return;
    }
    // Clamped as 64 bits before narrowing: a stored -5 becomes 0 and 5000 becomes 1000.
    requests_ = int(std::clamp<int64_t>(requests->get<int64_t>(), 0, kMostSkipped));
    if (shown != state.end() && std::isfinite(shown->get<double>())) {
        lastShown_ = shown->get<double>();
    }
}

// Written aside and renamed, so that a crash leaves the old state or the new, never half of one.
void InterstitialCap::Write() const {
    if (file_.empty()) {
        return;
    }
    nlohmann::json state = {{"requests", requests_}};
    if (lastShown_) {
        state["last_shown"] = *lastShown_;
    }
    std::filesystem::path aside = file_;
    aside += ".new";
    {
        // The stream lives in its own block so that the file is closed before it is renamed.
        std::ofstream out(aside, std::ios::trunc);
        out << state.dump() << "\n";
        if (!out.flush()) {
            Log::Warning(aside.string() + ": cannot write the ad network's state");
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(aside, file_, ec);
    if (ec) {
        Log::Warning(file_.string() + ": cannot write the ad network's state: " + ec.message());
        return;
    }
    PersistDataDir();
}

bool InterstitialCap::Allow(double now, std::string* why) {
    const double wall = startedAt_ + now;
    if (requests_ < kMostSkipped) {
        ++requests_;
    }
    bool allowed = true;
    // With 3 skipped starts, requests 1 to 3 are declined and request 4 is the first to go past
    // this test.
    if (requests_ <= skippedStarts_) {
        *why = "request " + std::to_string(requests_) + " of the first " + std::to_string(skippedStarts_) +
               " after install";
        allowed = false;
    } else if (lastShown_) {
        // A clock set back must not hold ads off for as long as it went back.
        lastShown_ = std::min(*lastShown_, wall);
        // With an interval of 60 s, a last ad at 1000 and a wall time of 1045, 45 s have passed
        // and the request is declined.
        const double since = wall - *lastShown_;
        if (since < intervalSeconds_) {
            *why = "the last one " + std::to_string(std::lround(since)) + " s ago, at most one every " +
                   std::to_string(std::lround(intervalSeconds_)) + " s";
            allowed = false;
        }
    }
    // A declined request leaves the time alone, so asking again does not lengthen the wait.
    if (allowed) {
        lastShown_ = wall;
    }
    // Declined requests are saved too, because they have raised the count.
    Write();
    return allowed;
}

} // namespace kivrana
