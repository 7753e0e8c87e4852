#include "engine/io/DateTime.h"

#include "engine/task/Clock.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

namespace chrono = std::chrono;

constexpr int64_t DAYS_BEFORE_1970 = 719'162;
constexpr int64_t UNIX_EPOCH = DAYS_BEFORE_1970 * TimeSpan::TICKS_PER_DAY;
constexpr int64_t END_OF_9999 = 3'652'059 * TimeSpan::TICKS_PER_DAY;

constexpr std::array DAY_NAMES{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array MONTH_NAMES{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

chrono::year_month_day CalendarDay(int64_t ticks) {
    return chrono::sys_days(chrono::days(ticks / TimeSpan::TICKS_PER_DAY - DAYS_BEFORE_1970));
}

int64_t WholeUnixSeconds(int64_t ticks) {
    return ticks / TimeSpan::TICKS_PER_SECOND - UNIX_EPOCH / TimeSpan::TICKS_PER_SECOND;
}

/// How far the device's time zone is ahead of UTC at an instant.
int64_t ZoneOffset(int64_t utcTicks) {
    const std::time_t seconds = WholeUnixSeconds(utcTicks);
    std::tm local{};
    tzset();
    localtime_r(&seconds, &local);
    return local.tm_gmtoff * TimeSpan::TICKS_PER_SECOND;
}

DateTime Clamped(int64_t ticks, DateTimeKind kind) {
    return DateTime::FromTicks(std::clamp<int64_t>(ticks, 0, END_OF_9999 - 1), kind);
}

std::string FieldText(const DateTime& time, char letter, size_t count) {
    const auto padded = [count](int64_t value) { return fmt::format("{:0{}}", value, count); };
    switch (letter) {
    case 'y': return padded(count <= 2 ? time.Year() % 100 : time.Year());
    case 'M': return count > 2 ? MONTH_NAMES.at(time.Month() - 1) : padded(time.Month());
    case 'd': return count > 2 ? DAY_NAMES.at(time.DayOfWeek()) : padded(time.Day());
    case 'H': return padded(time.Hour());
    case 'm': return padded(time.Minute());
    case 's': return padded(time.Second());
    case 'f': return fmt::format("{:07}", time.Ticks() % TimeSpan::TICKS_PER_SECOND).substr(0, count);
    default: return std::string(count, letter);
    }
}

} // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    if (!(std::abs(seconds) * TICKS_PER_SECOND <= static_cast<double>(END_OF_9999)))
        throw std::out_of_range("The time span is too long");
    const double whole = std::trunc(seconds);
    return FromTicks(static_cast<int64_t>(whole) * TICKS_PER_SECOND +
                     std::llround((seconds - whole) * TICKS_PER_SECOND));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : _kind(kind) {
    const auto within = [](int value, int min, int max) { return value >= min && value <= max; };
    const chrono::year_month_day date = chrono::year(year) / month / day;
    if (!within(year, 1, 9999) || !within(month, 1, 12) || !within(day, 1, 31) || !date.ok() ||
        !within(hour, 0, 23) || !within(minute, 0, 59) || !within(second, 0, 59))
        throw std::out_of_range("There is no such date and time");
    const int64_t days = chrono::sys_days(date).time_since_epoch().count() + DAYS_BEFORE_1970;
    _ticks =
        days * TimeSpan::TICKS_PER_DAY + ((hour * 60 + minute) * 60 + second) * TimeSpan::TICKS_PER_SECOND;
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks >= END_OF_9999)
        throw std::out_of_range("The date is out of range");
    DateTime time;
    time._ticks = ticks;
    time._kind = kind;
    return time;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    return FromTicks(UNIX_EPOCH).AddSeconds(static_cast<double>(seconds));
}

DateTime DateTime::UtcNow() {
    return FromTicks(UNIX_EPOCH + chrono::nanoseconds(Clock::Now().time_since_epoch()).count() / 100);
}

std::optional<DateTime> DateTime::TryParseIso(std::string_view text) {
    const std::string terminated(text);
    const char* rest = terminated.c_str();
    const auto take = [&rest](const char* format, auto*... fields) {
        int length = 0;
        std::sscanf(rest, format, fields..., &length);
        rest += length;
        return length > 0;
    };

    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, zoneHours = 0, zoneMinutes = 0;
    double fraction = 0;
    if (!take("%4d-%2d-%2d%n", &year, &month, &day))
        return std::nullopt;
    if (take("%*1[T ]%2d:%2d:%2d%n", &hour, &minute, &second) && take(".%n"))
        for (double place = 0.1; *rest >= '0' && *rest <= '9'; place /= 10)
            fraction += (*rest++ - '0') * place;
    const int sign = *rest == '-' ? -1 : 1;
    if (!take("Z%n"))
        take("%*1[+-]%2d:%2d%n", &zoneHours, &zoneMinutes);
    if (*rest != 0)
        return std::nullopt;

    try {
        return DateTime(year, month, day, hour, minute, second)
            .AddSeconds(fraction - sign * (zoneHours * 60 + zoneMinutes) * 60);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

int64_t DateTime::ToUnixSeconds() const {
    return WholeUnixSeconds(ToUniversalTime()._ticks);
}

DateTime DateTime::ToLocalTime() const {
    return _kind == DateTimeKind::Local ? *this : Clamped(_ticks + ZoneOffset(_ticks), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    // The offset depends on the instant that is sought, so it is found from a first guess at that.
    return Clamped(_kind == DateTimeKind::Local ? _ticks - ZoneOffset(_ticks - ZoneOffset(_ticks)) : _ticks,
                   DateTimeKind::Utc);
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDay(_ticks).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDay(_ticks).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDay(_ticks).day()));
}

int DateTime::DayOfYear() const {
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

int DateTime::DayOfWeek() const {
    return static_cast<int>(chrono::weekday(CalendarDay(_ticks)).c_encoding());
}

DateTime DateTime::AddMonths(int months) const {
    const chrono::year_month month = chrono::year(Year()) / Month() + chrono::months(months);
    const int day = std::min(Day(), static_cast<int>(static_cast<unsigned>((month / chrono::last).day())));
    return DateTime(static_cast<int>(month.year()), static_cast<int>(static_cast<unsigned>(month.month())),
                    day, 0, 0, 0, _kind) +
           TimeOfDay();
}

std::string DateTime::ToString(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        const size_t count = std::min(pattern.find_first_not_of(pattern.front()), pattern.size());
        text += FieldText(*this, pattern.front(), count);
        pattern.remove_prefix(count);
    }
    return text;
}

} // namespace engine
