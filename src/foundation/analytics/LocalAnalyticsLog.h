#pragma once

#include "foundation/analytics/IAnalyticsService.h"

namespace foundation {

/// Keeps analytics in a file of the data folder, one line of JSON to an event. Nothing leaves the machine.
class LocalAnalyticsLog final : public Object, public IAnalyticsService {
public:
    static constexpr char FILE_NAME[] = "analytics.log";
    /// A longer file becomes "analytics.log.old", in place of the one before.
    static constexpr uintmax_t MAX_BYTES = 1 << 20;

    Task<int> CheckReadiness() override { return Completed(AVAILABLE); }
    void LogEvent(const std::string& name, const EventParameters& parameters) override;
    void SetUserID(const std::string& userID) override { _userID = userID; }
    /// From now on, unhandled exceptions are noted in the file too.
    void EnableCrashReports() override;

private:
    void NoteException(const LogLine& line);

    std::string _userID;
};

} // namespace foundation
