/*
 * Pins down the text helpers with fixed inputs and exact results: formatting and parsing of
 * numbers, splitting, dates, and which links may be opened. Each test pairs accepted input with
 * malformed or extreme input that must be refused, by an exception or by an empty result.
 */
#include "engine/io/Text.h"

#include "engine/io/DateTime.h"
#include "engine/io/Format.h"
#include "engine/io/Links.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

TEST(FormatTest, PlacesAreFilledByTheirPatterns) {
    EXPECT_EQ(Format("{1}{0,3}|{0,-3}|{{{2}}} {3}", 7, "x", true, 0.1f), "x  7|7  |{True} 0.1");
    const std::tuple<double, const char*, const char*> cases[] = {
        {1234567, "N0", "1,234,567"}, {-999.5, "N0", "-1,000"}, {5, "D2", "05"},  {123, "00", "123"},
        {2.5, "0.00", "2.50"},        {2.5, "0.##", "2.5"},     {0, "#,###", ""}, {-0.001, "F1", "0.0"},
    };
    // The edge cases are a half that rounds away from zero (-999.5 to -1,000), a zero that "#,###"
    // writes as nothing, and -0.001, which loses its sign once rounded.
    for (const auto& [value, pattern, expected] : cases)
        EXPECT_EQ(FormatNumber(value, pattern), expected) << pattern;
    for (const char* text : {"{1}", "{-1}", "{", "}", "{x}", "{0,999999}", "{0:Q}"})
        EXPECT_THROW(Format(text, 1), FormatError) << text;
}

TEST(TextTest, NumbersAreParsedWholeOrNotAtAll) {
    EXPECT_EQ(Text::ParseInt(" +12 "), 12);
    // The last text is one more than the largest 32-bit int, so it must be refused and not wrap
    // round.
    for (const char* text : {"", "1x", "1.5", "+-1", "2147483648"})
        EXPECT_FALSE(Text::TryParseInt(text)) << text;
    EXPECT_FALSE(Text::TryParseFloat("nan"));
    EXPECT_THAT(Text::Split("a||", '|'), testing::ElementsAre("a", "", ""));
}

TEST(DateTimeTest, FollowsTheCalendarAndTheTimeZone) {
    const DateTime leapDay = DateTime::FromUnixSeconds(1'709'168'461);
    EXPECT_EQ(leapDay.ToString("ddd yyyy-MM-dd HH:mm:ss"), "Thu 2024-02-29 01:01:01");
    EXPECT_EQ(leapDay.DayOfYear(), 60);
    // February 2025 has no 29th, so the day is cut to the 28th and does not run over into March.
    EXPECT_EQ(leapDay.AddMonths(12).ToString("MM/dd/yy"), "02/28/25");
    // 20:01:01.5 at five hours behind UTC is 01:01:01.5 UTC on the next day, half a second after
    // `leapDay`.
    EXPECT_EQ(DateTime::TryParseIso("2024-02-28T20:01:01.5-05:00"), leapDay.AddSeconds(0.5));
    EXPECT_FALSE(DateTime::TryParseIso("2023-02-29"));
    EXPECT_THROW(DateTime::FromUnixSeconds(INT64_MAX), std::out_of_range);

    // "EST5" means five hours behind UTC without summer time, so 01:01 on the 29th is 20:01 on the
    // 28th. Only the calendar fields shift; the Unix seconds stay the same.
    setenv("TZ", "EST5", 1);
    EXPECT_EQ(leapDay.ToLocalTime().Day(), 28);
    EXPECT_EQ(leapDay.ToLocalTime().ToUnixSeconds(), 1'709'168'461);
    unsetenv("TZ");
}

TEST(LinksTest, OnlyWebAddressesAreOpened) {
    std::vector<std::string> opened;
    // The handler writes to `opened`, which is declared first and so outlives the subscription.
    const Subscription browser =
        Links::Intercept().Subscribe([&](const std::string& address) { opened.push_back(address); });
    for (const char* address : {"file:///etc/passwd", "-x", "https://a.example/\n", "https://a.example/"})
        Links::Open(address);
    EXPECT_THAT(opened, testing::ElementsAre("https://a.example/"));
}

} // namespace
