/*
 * Turns calendar entries with a repeat rule into dated runs at a chosen moment and compares them
 * as text. Each case passes one JSON entry through a helper that wraps it in an array, expands it
 * and prints id, first day and end day, so a whole expansion is one string.
 */
#include "server/api/Calendar.h"

#include <fmt/chrono.h>
#include <gmock/gmock.h>

namespace server {
namespace {

std::string Runs(const char* entry, int64_t now) {
    std::string runs;
    for (const Document& run : ExpandCalendar(Document::array({Document::parse(entry)}), now)) {
        EXPECT_FALSE(run.contains("repeat"));
        runs += fmt::format("[{} {:%F} {:%F}]", run.at("id").get<std::string>(),
                            fmt::gmtime(run.at("startTime").get<time_t>()),
                            fmt::gmtime(run.at("endTime").get<time_t>()));
    }
    return runs;
}

TEST(CalendarTest, AnEntryIsItsPresentRunAndItsNext) {
    const char* weekly = R"({"id":"W{run}","repeat":{"first":"2025-01-03","everyDays":7,"lastsDays":3}})";
    EXPECT_EQ(Runs(weekly, StartOfDay("2020-01-01")), "[W1 2025-01-03 2025-01-06]");
    // Starts fall every 7 days from 3 January, so run 2 is the 10th and run 3 the 17th; {run} in
    // the id becomes that number.
    EXPECT_EQ(Runs(weekly, StartOfDay("2025-01-10")), "[W2 2025-01-10 2025-01-13][W3 2025-01-17 2025-01-20]");
    // The end is exclusive: a second before the 13th run 2 is still present, at midnight it is
    // gone.
    EXPECT_EQ(Runs(weekly, StartOfDay("2025-01-13") - 1), Runs(weekly, StartOfDay("2025-01-10")));
    EXPECT_EQ(Runs(weekly, StartOfDay("2025-01-13")), "[W3 2025-01-17 2025-01-20]");

    const char* yearly = R"({"id":"Winter","repeat":{"first":"2020-12-20","yearly":true,"lastsDays":20}})";
    EXPECT_EQ(Runs(yearly, StartOfDay("2033-01-02")),
              "[Winter 2032-12-20 2033-01-09][Winter 2033-12-20 2034-01-09]");
    EXPECT_EQ(Runs(R"({"id":"Once","startTime":0,"endTime":86400})", 5), "[Once 1970-01-01 1970-01-02]");
}

TEST(CalendarTest, ARuleThatMakesNoSenseIsAnError) {
    // Refused in turn: a day that does not exist, a step of zero, and runs of 3 days every 2,
    // which would overlap.
    EXPECT_ANY_THROW(Runs(R"({"id":"A","repeat":{"first":"2025-02-30","everyDays":7,"lastsDays":3}})", 0));
    EXPECT_ANY_THROW(Runs(R"({"id":"A","repeat":{"first":"2025-01-03","everyDays":0,"lastsDays":0}})", 0));
    EXPECT_ANY_THROW(Runs(R"({"id":"A","repeat":{"first":"2025-01-03","everyDays":2,"lastsDays":3}})", 0));
}

} // namespace
} // namespace server
