/*
 * Splits a time span through UnitsOf into days, hours, minutes and seconds, and writes the units
 * from the largest down in several forms. A unit's index also picks its pair of words, which
 * WordFor checks against the number of words the caller gave.
 */
#include "extensions/text/TimeSpanExtension.h"

#include "extensions/collections/ListExtensions.h"

#include <cctype>
#include <cmath>

namespace extensions {

using engine::TimeSpan;

namespace {

constexpr size_t UNIT_COUNT = 4;

/// Days, hours, minutes and seconds.
std::array<int, UNIT_COUNT> UnitsOf(TimeSpan span) {
    return {span.Days(), span.Hours(), span.Minutes(), span.Seconds()};
}

const std::string& WordFor(UnitWords words, size_t pair, int number) {
    // Six words make pairs 0 to 2, so asking for pair 3 throws instead of reading past the end.
    if (pair >= words.size() / 2)
        throw std::out_of_range("There are too few words for the units of time");
    // Pair 2 with the number 5 takes index 5, the word for several; 0 and 1 take index 4.
    return words[2 * pair + (number < 2 ? 0 : 1)];
}

std::string TwoDigits(int number) {
    // The sign is written apart, because a width of two would count it: -5 gives "-05", not "-5".
    return fmt::format("{}{:02}", number < 0 ? "-" : "", std::abs(number));
}

} // namespace

std::string ToPrettyString(TimeSpan span) {
    const auto [days, hours, minutes, seconds] = UnitsOf(span);
    std::string text = TwoDigits(minutes) + ":" + TwoDigits(seconds);
    // A day brings the hours along even when they are zero: a day and five seconds reads
    // "1:00:00:05".
    if (days >= 1 || hours >= 1)
        text = TwoDigits(hours) + ":" + text;
    return days >= 1 ? fmt::format("{}:{}", days, text) : text;
}

std::string ToShortString(TimeSpan span) {
    std::vector<std::string> fields;
    const auto units = UnitsOf(span);
    for (size_t unit = 0; unit < UNIT_COUNT; ++unit) {
        const bool isAlwaysShown = unit >= UNIT_COUNT - 2;
        // Once a field is written, the zeros after it stay, so exactly one day reads
        // "01:00:00:00".
        if (isAlwaysShown || units[unit] != 0 || !fields.empty())
            fields.push_back(TwoDigits(std::abs(units[unit])));
    }
    return ToString(fields, ":");
}

std::string ToLongString(TimeSpan span) {
    constexpr std::array<std::string_view, UNIT_COUNT> NAMES{"day", "hr", "min", "sec"};
    std::string text;
    const auto units = UnitsOf(span);
    for (size_t unit = 0; unit < UNIT_COUNT; ++unit) {
        if (units[unit] >= 1)
            text += fmt::format("{}{} {}{}", unit == 0 ? "" : " ", units[unit], NAMES[unit],
                                units[unit] > 1 ? "s" : "");
    }
    return text;
}

std::string ToHourString(TimeSpan span) {
    // Smaller units are dropped, not rounded: 1 hour 59 minutes reads "1 hour".
    if (span.Hours() >= 1)
        return span.Hours() == 1 ? "1 hour" : fmt::format("{0} hours", span.Hours());
    if (span.Minutes() >= 1)
        return span.Minutes() == 1 ? "1 minute" : fmt::format("{0} minutes", span.Minutes());
    // A day and 30 seconds ends up here, and then the days do show: "1:00:00:30".
    return ToPrettyString(span);
}

std::string ToHoursHrsMinsSecs(TimeSpan span) {
    static const std::array<std::string, 2 * UNIT_COUNT> LETTERS{"d", "d", "h", "h", "m", "m", "s", "s"};
    return ToDaysHoursHrsMinsSecsLocalised(span, LETTERS);
}

std::string ToDaysHoursHrsMinsSecsLocalised(TimeSpan span, UnitWords words) {
    // Zero or less must be caught here, since the formatter would write "0s" for it.
    return span.TotalSeconds() > 0 ? FormatTimeStringWithDigits(span, words, 2, "", true) : "";
}

std::string ToHoursHrsMinsSecsTranslated(TimeSpan span, UnitWords words) {
    std::vector<std::string> parts;
    const auto units = UnitsOf(span);
    for (size_t unit = 1; unit < UNIT_COUNT; ++unit) {
        // The caller's words start at the hours, so unit 1 uses pair 0.
        if (units[unit] >= 1)
            parts.push_back(fmt::format("{} {}", units[unit], WordFor(words, unit - 1, units[unit])));
    }
    return ToString(parts, " ");
}

std::string FormatTimeStringWithDigits(TimeSpan span, UnitWords words, int maxDigits,
                                       std::string_view spacingString, bool skipZero) {
    // With no words, the pair wraps round to a huge index, which WordFor rejects.
    if (span.TotalSeconds() <= 0)
        return "0" + WordFor(words, words.size() / 2 - 1, 0);

    const auto units = UnitsOf(span);
    const size_t first = std::ranges::find_if(units, [](int number) { return number != 0; }) - units.begin();
    // A day and five minutes with a limit of 2 gives first 0 and end 2, so the minutes are never
    // reached.
    const size_t end = maxDigits < 1 ? UNIT_COUNT : std::min(UNIT_COUNT, first + maxDigits);
    std::vector<std::string> parts;
    for (size_t unit = first; unit < end; ++unit) {
        if (units[unit] != 0 || !skipZero)
            parts.push_back(std::to_string(units[unit]) + WordFor(words, unit, units[unit]));
    }
    return ToString(parts, spacingString);
}

std::string ToTimeLeftString(TimeSpan span, UnitWords words) {
    const auto trimmed = [&](size_t pair, int number) {
        std::string word = WordFor(words, pair, number);
        // Blanks go wherever they stand in the word. The parameter is unsigned because isspace is
        // undefined for negative values.
        std::erase_if(word, [](unsigned char c) { return std::isspace(c); });
        return word;
    };
    // Rounding comes before the split so that it carries over: 59.2 seconds becomes 60 and is
    // written as one minute.
    const double seconds = std::ceil(span.TotalSeconds());
    if (seconds <= 0)
        return "0" + trimmed(UNIT_COUNT - 1, 0);
    const auto units = UnitsOf(TimeSpan::FromSeconds(seconds));
    // At least one whole second is left here, so a unit is found and the index is valid.
    const size_t first = std::ranges::find_if(units, [](int number) { return number != 0; }) - units.begin();
    std::string text = std::to_string(units[first]) + trimmed(first, units[first]);
    if (first + 1 < UNIT_COUNT && units[first + 1] != 0)
        text += " " + std::to_string(units[first + 1]) + trimmed(first + 1, units[first + 1]);
    return text;
}

} // namespace extensions
