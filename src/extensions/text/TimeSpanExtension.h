#pragma once

#include "engine/io/DateTime.h"

#include <span>
#include <string>
#include <string_view>

namespace extensions {

/// For each unit, largest first, the word for one of it and the word for several. Too few words throw.
using UnitWords = std::span<const std::string>;

/// "00:45", "01:02:05", "1:01:01:01".
std::string ToPrettyString(engine::TimeSpan span);
/// The same with the days padded too, and never a sign.
std::string ToShortString(engine::TimeSpan span);
/// "2 days 3 hrs 5 secs". Less than a day begins with a space.
std::string ToLongString(engine::TimeSpan span);
/// "5 hours" or "40 minutes", leaving out the days; with neither, `ToPrettyString`.
std::string ToHourString(engine::TimeSpan span);
/// The largest unit and the one next to it: "1d1h", "2m5s", and "1d" for a day and five minutes.
std::string ToHoursHrsMinsSecs(engine::TimeSpan span);
/// The same with eight words of the caller's, which bring their own spacing.
std::string ToDaysHoursHrsMinsSecsLocalised(engine::TimeSpan span, UnitWords words);
/// "2 hours 5 seconds", from six words. The days are left out.
std::string ToHoursHrsMinsSecsTranslated(engine::TimeSpan span, UnitWords words);
/// Up to `maxDigits` units (all, when it is below 1) from the largest that is present, with eight words.
/// A zero that is skipped still counts towards the limit.
std::string FormatTimeStringWithDigits(engine::TimeSpan span, UnitWords words, int maxDigits,
                                       std::string_view spacingString, bool skipZero);
/// Time left, written the one way wherever nothing else decides its form: the largest unit present and the
/// next one unless that is zero, each its number and its short word with one blank between, whatever
/// blanks the words bring: "2d 11h", "1d", "5m 30s", "45s". A part of a second counts as a whole one, so
/// that it reads "0s" only once the time is up.
std::string ToTimeLeftString(engine::TimeSpan span, UnitWords words);

} // namespace extensions
