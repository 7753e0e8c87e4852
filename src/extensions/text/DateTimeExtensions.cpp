/*
 * Converts Unix times, writes short dates, and rounds times or moves them on. RoundUp builds on
 * RoundDown, and Midnight is RoundUp with a span of one day.
 */
#include "extensions/text/DateTimeExtensions.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace extensions {

using namespace engine;

DateTime FromUnixEpochToUTC(int64_t seconds) {
    return DateTime::FromUnixSeconds(seconds);
}

DateTime FromUnixEpochToLocal(int64_t seconds) {
    return FromUnixEpochToUTC(seconds).ToLocalTime();
}

std::string ConvertDateTimeToDDMMYY(DateTime time) {
    return fmt::format("{0}/{1}/{2}", time.Month(), time.Day(), time.Year() % 100);
}

DateTime RoundUp(DateTime time, TimeSpan span) {
    const DateTime below = RoundDown(time, span);
    // With a span of 15 minutes, 10:20 rounds down to 10:15 and so up to 10:30, while 10:15 stays
    // as it is.
    return below == time ? time : below + span;
}

DateTime RoundDown(DateTime time, TimeSpan span) {
    // The test for zero comes first because the remainder would divide by it.
    return span.Ticks() == 0 ? time : time - TimeSpan::FromTicks(time.Ticks() % span.Ticks());
}

DateTime Midnight(DateTime time) {
    return RoundUp(time, TimeSpan::FromDays(1));
}

DateTime SkipTimeOfDaySegment(DateTime time, float hourFrom, float hourTo) {
    constexpr float HOURS_IN_DAY = 24;
    // The test is written as the negation of what is valid so that NaN, which fails every
    // comparison here, throws too.
    if (!(hourFrom >= 0 && hourFrom < HOURS_IN_DAY && hourTo >= 0 && hourTo < HOURS_IN_DAY))
        throw std::logic_error("hourFrom and hourTo must be in the range [0,24)");

    const float hour = static_cast<float>(time.TimeOfDay().TotalHours());
    const bool runsOverMidnight = hourTo < hourFrom;
    // For hours 22 to 6, the times left alone are those from 6 up to 22. Equal hours make an empty
    // segment, so any time comes back unchanged.
    if (runsOverMidnight ? hour < hourFrom && hour >= hourTo : hour < hourFrom || hour >= hourTo)
        return time;

    // For an end at 6, 23:00 gives 6 + 24 - 23 = 7 hours. At 2:00 the sum is 28, which fmod brings
    // down to 4.
    const float shift =
        runsOverMidnight ? std::fmod(hourTo + HOURS_IN_DAY - hour, HOURS_IN_DAY) : hourTo - hour;
    return time + TimeSpan::FromTicks(std::llround(double{shift} * TimeUtils::SECONDS_IN_HOUR * 1000) *
                                      (TimeSpan::TICKS_PER_SECOND / 1000));
}

} // namespace extensions
