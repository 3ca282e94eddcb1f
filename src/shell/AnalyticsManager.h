#pragma once

#include <cstdint>
#include <string>

namespace kivrana {

// The two analytics events of the rating prompt, sent through the analytics service.
class AnalyticsManager {
public:
    static void ReportRateApp(int32_t stars);
    static void ReportRateType(const std::string& type);
};

} // namespace kivrana
