#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A length of time, in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    /// Throws `std::out_of_range` beyond ten thousand years.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
    static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600); }
    static TimeSpan FromDays(double days) { return FromSeconds(days * 86400); }

    int64_t Ticks() const { return _ticks; }
    // The parts as a clock would show them; all are negative in a negative span.
    int Days() const { return static_cast<int>(_ticks / TICKS_PER_DAY); }
    int Hours() const { return static_cast<int>(_ticks / TICKS_PER_HOUR % 24); }
    int Minutes() const { return static_cast<int>(_ticks / TICKS_PER_MINUTE % 60); }
    int Seconds() const { return static_cast<int>(_ticks / TICKS_PER_SECOND % 60); }
    int Milliseconds() const { return static_cast<int>(_ticks / (TICKS_PER_SECOND / 1000) % 1000); }

    double TotalDays() const { return static_cast<double>(_ticks) / TICKS_PER_DAY; }
    double TotalHours() const { return static_cast<double>(_ticks) / TICKS_PER_HOUR; }
    double TotalMinutes() const { return static_cast<double>(_ticks) / TICKS_PER_MINUTE; }
    double TotalSeconds() const { return static_cast<double>(_ticks) / TICKS_PER_SECOND; }

    TimeSpan operator+(TimeSpan other) const { return TimeSpan(_ticks + other._ticks); }
    TimeSpan operator-(TimeSpan other) const { return TimeSpan(_ticks - other._ticks); }
    TimeSpan operator-() const { return TimeSpan(-_ticks); }
    auto operator<=>(const TimeSpan&) const = default;

private:
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}

    int64_t _ticks = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

/// A reading of a calendar and a clock, from the year 1 (the default) to 9999; leaving that range throws
/// `std::out_of_range`. Comparing and subtracting go by the reading alone, whatever the kinds.
class DateTime {
public:
    DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Utc);

    /// Ticks of 100 ns since the start of the year 1.
    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Utc);
    static DateTime FromUnixSeconds(int64_t seconds);
    /// By the device's clock. The game's own time is the `TimeManager`'s.
    static DateTime UtcNow();
    static DateTime Now() { return UtcNow().ToLocalTime(); }
    /// Reads "2025-03-14", optionally followed by "T12:00:00", a fraction and "Z" or an offset; gives UTC.
    static std::optional<DateTime> TryParseIso(std::string_view text);

    int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    int64_t ToUnixSeconds() const;
    /// A time of unspecified kind is taken as UTC by both.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    /// 1 for the first of January.
    int DayOfYear() const;
    /// 0 for Sunday.
    int DayOfWeek() const;
    /// The midnight that began this day.
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(_ticks % TimeSpan::TICKS_PER_DAY); }

    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    /// A day that the new month lacks becomes its last.
    DateTime AddMonths(int months) const;

    /// Replaces yyyy, yy, MMM, MM, M, ddd, dd, d, HH, mm, ss, fff and fffffff; names are English.
    std::string ToString(std::string_view pattern = "MM/dd/yyyy HH:mm:ss") const;

    DateTime operator+(TimeSpan span) const { return FromTicks(_ticks + span.Ticks(), _kind); }
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(_ticks - other._ticks); }
    bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    auto operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

private:
    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

} // namespace engine
