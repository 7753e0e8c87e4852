/*
 * Checks the texts shown for numbers, names, durations and dates, mostly through tables of input
 * and exact output. The cases sit on the edges where a style changes, such as rounding ties, zero,
 * negative values and units that are empty.
 */
#include "extensions/text/DateTimeExtensions.h"
#include "extensions/text/StringExtensions.h"
#include "extensions/text/TimeSpanExtension.h"

#include <gmock/gmock.h>

namespace extensions {
namespace {

using namespace engine;

TEST(StringExtensions, Numbers) {
    const std::pair<int, std::string> cases[] = {
        {999, "999"},       {1000, "1K"},        {-1500, "-1.5K"},      {1125, "1.12K"},
        {999'999, "1000K"}, {2'500'000, "2.5M"}, {1'000'000'000, "1B"}, {INT_MIN, "-2147483648"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CreateMinifiedValue(value), text);

    EXPECT_EQ(AddCommasToNumber(0), "0");
    EXPECT_EQ(AddCommasToNumber(-1234567), "-1,234,567");
    // A second value of 0 strikes out the first and follows on a new line, while -1 shows the
    // first alone. The flag selects the short form.
    EXPECT_EQ(CreateBuffedValue(1200, 0, false), "<s>1,200</s>\n0");
    EXPECT_EQ(CreateBuffedValue(1200, -1, true), "1.2K");
}

TEST(StringExtensions, LettersBeyondAscii) {
    // A space goes in where a small letter meets a capital; a run of capitals stays together.
    EXPECT_EQ(AddSpacesToSentence("HelloÉcole ABCDef"), "Hello École ABCDef");
    EXPECT_EQ(RemoveWhitespace(" a\tb\u00A0c\n"), "abc");
    // É takes two bytes in UTF-8, so changing the first byte alone would break the text.
    EXPECT_EQ(FirstLetterToUpperCase("étang vert"), "Étang vert");
    EXPECT_EQ(FirstLetterToUpperCase(""), "");
    EXPECT_TRUE(CaseInsensitiveContains("Grand Étang", "éTA"));
    EXPECT_FALSE(CaseInsensitiveContains("Pond", "pond", StringComparison::Ordinal));
    // Whole entries are compared: "newts" merely contains the word, so the match is at index 1.
    EXPECT_EQ(IndexOfCaseInsensitive(std::vector<std::string>{"newts", "NEWT"}, "newt"), 1);
}

TEST(TimeSpanExtension, FixedStyles) {
    struct Case {
        int seconds;
        std::array<std::string, 5> texts;
    };
    // The texts follow the order of the calls below. Negative spans keep their sign in the first
    // and fourth styles and lose it in the second. For 86,700 seconds, which is one day and five
    // minutes, the fourth style leaves out the day.
    const Case cases[] = {{0, {"00:00", "00:00", "", "00:00", ""}},
                          {-45, {"00:-45", "00:45", "", "00:-45", ""}},
                          {125, {"02:05", "02:05", " 2 mins 5 secs", "2 minutes", "2m5s"}},
                          {3725, {"01:02:05", "01:02:05", " 1 hr 2 mins 5 secs", "1 hour", "1h2m"}},
                          {86700, {"1:00:05:00", "01:00:05:00", "1 day 5 mins", "5 minutes", "1d"}}};
    for (const auto& [seconds, texts] : cases) {
        const TimeSpan span = TimeSpan::FromSeconds(seconds);
        EXPECT_EQ((std::array{ToPrettyString(span), ToShortString(span), ToLongString(span),
                              ToHourString(span), ToHoursHrsMinsSecs(span)}),
                  texts);
    }
}

TEST(TimeSpanExtension, StylesWithWords) {
    // Words come in pairs of singular and plural, from days down to seconds. Zero takes the
    // singular, as in "0m".
    const std::vector<std::string> words{"d", "D", "h", "H", "m", "M", "s", "S"};
    const TimeSpan span = TimeSpan::FromSeconds(3605);
    EXPECT_EQ(FormatTimeStringWithDigits(span, words, 0, " ", false), "1h 0m 5S");
    EXPECT_EQ(FormatTimeStringWithDigits(span, words, 0, " ", true), "1h 5S");
    // The limit of two units counts the skipped zero minutes as well, so the seconds are cut off.
    EXPECT_EQ(FormatTimeStringWithDigits(span, words, 2, " ", true), "1h");
    EXPECT_EQ(FormatTimeStringWithDigits(TimeSpan(), words, 2, " ", true), "0s");
    // Half a second is not zero, yet holds no whole unit, so the text is empty and not "0s".
    EXPECT_EQ(FormatTimeStringWithDigits(TimeSpan::FromSeconds(0.5), words, 2, " ", true), "");
    EXPECT_EQ(ToHoursHrsMinsSecsTranslated(span, UnitWords(words).last(6)), "1 h 5 S");
    EXPECT_THROW(FormatTimeStringWithDigits(span, UnitWords(words).last(6), 0, "", true), std::out_of_range);
    EXPECT_THROW(FormatTimeStringWithDigits(TimeSpan(), {}, 0, "", true), std::out_of_range);
}

TEST(TimeSpanExtension, TimeLeftIsOneWayWhateverBlanksTheWordsBring) {
    // The game's short words carry a blank of their own after all but the seconds.
    const std::vector<std::string> words{"d ", "d ", "h ", "h ", "m ", "m ", "s", "s"};
    const std::pair<double, std::string> cases[] = {
        {213'995, "2d 11h"}, {86'700, "1d"}, {330, "5m 30s"},        {45, "45s"}, {3600, "1h"}, {0.3, "1s"},
        {0, "0s"},           {-20, "0s"},    {2'591'999, "29d 23h"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(ToTimeLeftString(TimeSpan::FromSeconds(seconds), words), text) << seconds;
    EXPECT_THROW(ToTimeLeftString(TimeSpan::FromSeconds(5), UnitWords(words).first(6)), std::out_of_range);
}

/// So many hours into 7 March 2024.
DateTime At(double hours) {
    return FromUnixEpochToUTC(1'709'769'600) + TimeSpan::FromHours(hours);
}

TEST(DateTimeExtensions, Rounding) {
    EXPECT_EQ(ConvertDateTimeToDDMMYY(At(0)), "3/7/24");
    EXPECT_EQ(RoundDown(At(10.75), TimeSpan::FromHours(1)), At(10));
    // A zero interval leaves the time as it is.
    EXPECT_EQ(RoundUp(At(10.75), TimeSpan()), At(10.75));
    // Rounds up to the next midnight; a time that is already midnight stays.
    EXPECT_EQ(Midnight(At(0.25)), At(24));
    EXPECT_EQ(Midnight(At(0)), At(0));
    EXPECT_ANY_THROW(FromUnixEpochToUTC(INT64_MAX));
}

TEST(DateTimeExtensions, SkipsASegmentOfTheDay) {
    // A time inside the segment moves to its end. When the segment starts later than it ends it
    // spans midnight, so 23 with 22 to 6 becomes 30, which is 6 on the next day, while 2 becomes 6
    // on the same day.
    for (auto [hour, from, to, result] : {std::array<float, 4>{8.5f, 9, 17, 8.5f},
                                          {9, 9, 17, 17},
                                          {17, 9, 17, 17},
                                          {9, 9, 9, 9},
                                          {23, 22, 6, 30},
                                          {2, 22, 6, 6},
                                          {12, 22, 6, 12}})
        EXPECT_EQ(SkipTimeOfDaySegment(At(hour), from, to), At(result)) << hour;
    // A segment that fills the whole day leaves no time to skip to.
    EXPECT_THROW(SkipTimeOfDaySegment(At(0), 0, 24), std::logic_error);
}

} // namespace
} // namespace extensions
