/*
 * Sends each rating event with one parameter that carries the event's own name, and drops it
 * silently when the current services have no analytics.
 */
#include "shell/AnalyticsManager.h"

#include "platform/services/Services.h"

namespace kivrana {

void AnalyticsManager::ReportRateApp(int32_t stars) {
    if (IAnalytics* analytics = Services::Current().analytics) {
        analytics->CustomEvent("rate_app", {{"rate_app", AnalyticsValue(int(stars))}});
    }
}

void AnalyticsManager::ReportRateType(const std::string& type) {
    if (IAnalytics* analytics = Services::Current().analytics) {
        analytics->CustomEvent("rate_type", {{"rate_type", AnalyticsValue(type)}});
    }
}

} // namespace kivrana
