#pragma once

#include "engine/io/DateTime.h"

#include <cstdint>
#include <string>

namespace extensions {

namespace TimeUtils {

constexpr int64_t SECONDS_IN_MINUTE = 60;
constexpr int64_t SECONDS_IN_HOUR = 3600;
constexpr int64_t SECONDS_IN_DAY = 86400;

} // namespace TimeUtils

/// These two throw for a date outside the years 1 to 9999.
engine::DateTime FromUnixEpochToUTC(int64_t seconds);
engine::DateTime FromUnixEpochToLocal(int64_t seconds);

/// "3/7/24" for 7 March 2024: the month comes first, whatever the name says.
std::string ConvertDateTimeToDDMMYY(engine::DateTime time);

/// To a multiple of the span on the time's own clock. A span of zero changes nothing.
engine::DateTime RoundUp(engine::DateTime time, engine::TimeSpan span);
engine::DateTime RoundDown(engine::DateTime time, engine::TimeSpan span);
/// The next midnight, or the time itself when it is one.
engine::DateTime Midnight(engine::DateTime time);
/// Moves a time within [hourFrom, hourTo) on to the end of those hours, which may run over midnight.
engine::DateTime SkipTimeOfDaySegment(engine::DateTime time, float hourFrom, float hourTo);

} // namespace extensions
