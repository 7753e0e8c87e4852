/*
 * Writes one log line for each call and does nothing else. It keeps no state, so the calls may
 * come in any order, and the log shows the order in which the controller made them.
 */
#include "platform/attribution/AttributionSdk.h"

namespace platform {

void LoggingAttributionSdk::Start() {
    Log::Info("[AttributionSdk] start");
}

void LoggingAttributionSdk::SetCustomUserID(const std::string& userID) {
    Log::Info("[AttributionSdk] user {}", userID);
}

void LoggingAttributionSdk::ReportAdRevenue(const std::string& adPlatform, const std::string& currency,
                                            double amount) {
    Log::Info("[AttributionSdk] revenue {} {} from {}", amount, currency, adPlatform);
}

void LoggingAttributionSdk::LimitDataSharing(bool limited) {
    Log::Info("[AttributionSdk] limit data sharing: {}", limited);
}

void LoggingAttributionSdk::OptInToTracking() {
    Log::Info("[AttributionSdk] opt in to tracking");
}

} // namespace platform
