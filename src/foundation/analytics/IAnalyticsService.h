#pragma once

#include "foundation/Prelude.h"
#include "foundation/analytics/EventParameter.h"

namespace foundation {

/// Where analytics events end up.
class IAnalyticsService {
public:
    static constexpr int AVAILABLE = 0;

    virtual ~IAnalyticsService() = default;

    /// Ends, on the main thread, with `AVAILABLE` or the number of the fault.
    virtual Task<int> CheckReadiness() = 0;
    virtual void LogEvent(const std::string& name, const EventParameters& parameters) = 0;
    virtual void SetUserID(const std::string& userID) = 0;
    virtual void EnableCrashReports() = 0;
};

} // namespace foundation
