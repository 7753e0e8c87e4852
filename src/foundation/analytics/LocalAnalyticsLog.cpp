#include "foundation/analytics/LocalAnalyticsLog.h"

#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace foundation {
namespace {

Json ValueOf(const EventParameter& parameter) {
    switch (parameter.dataType) {
    case EventDataType::Long: return parameter.longValue;
    case EventDataType::Double: return parameter.doubleValue;
    default: return parameter.value;
    }
}

void Append(const std::filesystem::path& file, const std::string& line) {
    // The status of the name itself: a link is never followed, and is refused by the append below.
    const std::filesystem::file_status status = std::filesystem::symlink_status(file);
    if (std::filesystem::is_regular_file(status) &&
        std::filesystem::file_size(file) > LocalAnalyticsLog::MAX_BYTES)
        std::filesystem::rename(file, file.string() + ".old");
    Files::Append(file, line + '\n');
}

} // namespace

void LocalAnalyticsLog::LogEvent(const std::string& name, const EventParameters& parameters) {
    Json values = Json::MakeObject();
    for (const EventParameter& parameter : parameters) {
        values[parameter.key] = ValueOf(parameter);
    }
    const Json line = Json::MakeObject(
        {{"time", Clock::UnixSeconds()}, {"user", _userID}, {"event", name}, {"parameters", values}});

    try {
        Append(Paths::Data() / FILE_NAME, line.Dump());
    } catch (const std::filesystem::filesystem_error&) {
        // The line is dropped: the record is never worth interrupting the game for.
    }
}

void LocalAnalyticsLog::EnableCrashReports() {
    Log::OnLine().AddUnique(this, &LocalAnalyticsLog::NoteException);
}

void LocalAnalyticsLog::NoteException(const LogLine& line) {
    if (line.type == LogType::Exception) {
        LogEvent("Exception", {{"Message", line.text}});
    }
}

} // namespace foundation
