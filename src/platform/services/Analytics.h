/*
 * Turns named game events, with parameters that are whole numbers or text, into records behind one
 * interface. One implementation appends to a file, stamps the line with its clock and reports
 * trouble only through the log, so callers get no result to check. The other keeps the events in
 * memory for reading back.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kivrana {

using AnalyticsValue = std::variant<int, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void CustomEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

// Appends one JSON line per event:
// {"event":"rate_app","params":{"rate_app":4},"time":<unix seconds>}
class JsonlAnalytics : public IAnalytics {
public:
    using Clock = std::function<std::int64_t()>; // unix seconds

    static constexpr const char* kFileName = "analytics.jsonl";

    // An empty clock reads the system clock.
    explicit JsonlAnalytics(std::filesystem::path file, Clock clock = {});
    void CustomEvent(const std::string& name, const AnalyticsParams& params) override;

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    Clock clock_;
    // Set by the first failed append and not cleared afterwards, so a file that stays unwritable
    // costs one warning instead of one per event.
    bool warned_ = false;
};

struct AnalyticsEvent {
    std::string name;
    AnalyticsParams params;
};

// Test double keeping every event in order.
class RecordingAnalytics : public IAnalytics {
public:
    void CustomEvent(const std::string& name, const AnalyticsParams& params) override {
        events_.push_back({name, params});
    }
    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    std::vector<AnalyticsEvent> events_;
};

} // namespace kivrana
